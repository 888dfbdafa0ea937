#pragma once
// The two files of a store of records kept for the next start (keptstore.h),
// as text: the store, whose items keep every byte of the records, and its
// note of how much of it is in its files. Pure functions, so tests reach
// them without files.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/safeopen.h"

namespace platform {

// One file's part of what an earlier run could not add before it ended: the
// file (by its path, and the very file it was, which a store of the oldest
// shape does not say), its records, how many of them are in the file
// already, whether this run told the user they wait, and an append of the
// next ones whose end is not known yet (begun at landingAt, after
// landingLineEnd, of landingCount records).
struct StoredTarget {
    std::string path;
    std::optional<FileIdentity> identity;
    std::vector<std::string> records;
    std::size_t landed = 0;
    bool told = false;
    bool landing = false;
    std::int64_t landingAt = 0;
    std::string landingLineEnd;
    std::size_t landingCount = 0;
};

// What a store holds for one file: its absolute path, the file itself, and
// its records.
struct StoreFile {
    std::string path;
    FileIdentity identity;
    std::vector<std::string_view> records;
};
std::string StoreText(const std::vector<StoreFile>& files);
// The files and records of a store; false when it is not whole.
bool ParseStore(std::string_view text, std::vector<StoredTarget>& targets);
// The note of the targets' progress, and the note read into them (false
// when it is damaged or does not fit them).
std::string ProgressText(const std::vector<StoredTarget>& targets);
bool ParseProgress(std::string_view text, std::vector<StoredTarget>& targets);

// Where an append of stored records whose end is not known ended, found
// from the file's bytes.
struct LandingFound {
    std::size_t whole = 0;  // records whole in the file
    bool cut = false;       // part of the next one is there, with other lines after it
    bool takeBack = false;  // part of one with nothing after it: taken back to takeBackTo
    std::int64_t takeBackTo = 0;
};
// found: the file's bytes from where the append began (as many as it wrote,
// and one more); size: the file's size.
LandingFound JudgeLanding(const StoredTarget& t, std::string_view found, std::int64_t size);

}  // namespace platform
