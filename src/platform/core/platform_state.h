#pragma once
// What the platform layer keeps for the whole run, in one place: the folders
// set at start-up, the locale's marks, the count of open prompts, the failure
// record, the random sequence, the write a test may put in place of the
// appends' own, and the records kept for files in use. None of it belongs to
// a situation, so Module1::ResetAllState leaves it alone: start-up (or a
// test's fixture) sets what it needs.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/append.h"
#include "platform/core/errorrecord.h"
#include "platform/core/keptformat.h"
#include "platform/core/numtext.h"
#include "platform/core/safeopen.h"

namespace platform {

// The loop library's threads never record, but a guard used from a worker of
// the built-in step might; the record is cheap enough to lock.
struct FailureRecord {
    std::mutex m;
    std::vector<FailureEntry> entries;
    std::unordered_map<std::string, std::size_t> index;  // kind, place and text -> entry
    long long dropped = 0;
};

// A store an earlier run left (keptstore.h), taken up by this run: its lock,
// held while this run adds what it holds, keeps another instance from adding
// the same records.
struct StoredAppends {
    std::string file;
    int claim = -1;
    std::vector<StoredTarget> targets;
};

// What waits for one file, in the order it is added: the parts earlier runs
// stored (store, target), then this run's records; and the file they are
// for, as the last append that found it held opened it (or as a store
// names it), which a store of them names.
struct KeptFile {
    std::deque<std::pair<std::size_t, std::size_t>> stored;
    std::deque<std::string> records;
    std::optional<FileIdentity> identity;
};

// Records kept for files another program holds locked, in the order they
// came, until they can be added; the stores taken up at start-up; and the
// files said to be in use, or to be losing records.
struct KeptAppends {
    std::map<std::string, KeptFile> files;  // absolute path -> what waits for it
    std::size_t bytes = 0;                  // this run's records, for all files
    std::size_t storedBytes = 0;            // stored records not yet added
    std::vector<StoredAppends> stored;
    std::set<std::string> told, toldFull;
    std::function<void(AppendNotice, const std::string& path)> notice;
};

struct PlatformState {
    std::string programFolder;     // without a trailing "/"
    std::string executableFolder;  // empty: the program folder
    std::string userDataFolder;    // empty: none
    DisplayMarks displayMarks;
    int modalDepth = 0;  // prompts open now
    FailureRecord failures;
    std::mt19937 random{5489u};
    std::optional<uint32_t> pinnedSeed;  // tests: takes the place of the time of day
    AppendWriteFn appendWrite;           // tests: takes the place of ::write
    AppendCloseFn appendClose;           // tests: takes the place of ::close
    KeptAppends kept;
};

extern PlatformState Platform;

}  // namespace platform
