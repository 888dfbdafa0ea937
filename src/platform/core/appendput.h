#pragma once
// One append's own steps: the file opened as a regular file, its lock, the
// line end that must come first, the write, and taking back what a failed
// write put out. The appends of this run's records and of the records an
// earlier run left behind (keptstore.h) both go through here.
#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/safeopen.h"

namespace platform {

enum class PutOutcome {
    Ok,
    Denied,  // the user may not write the file or its folder
    Failed,  // nothing of the pieces is in the file
    Torn,    // failed, and part of the pieces is in the file all the same
    Locked,  // another program holds the file's lock
    // Only the very file was to be written, and what stands at the path is
    // not it (another file, a link, nothing, or no regular file): nothing is.
    NotTheFile,
};

struct PutResult {
    PutOutcome outcome = PutOutcome::Failed;
    // Torn: the bytes of the pieces, counted from their start, that are in
    // the file (the line end put before them not counted); kUnknownPart when
    // the file system did not say.
    std::size_t part = 0;
    // The file opened (Ok, Locked); why it was refused (NotTheFile).
    FileIdentity file{};
    OpenRefusal refusal = OpenRefusal::None;
};
inline constexpr std::size_t kUnknownPart = static_cast<std::size_t>(-1);

// Called while the lock is held, with the file's size and the line end that
// goes before the pieces, before anything is written; false: nothing is
// (Failed). An append of stored records notes there where it begins.
using BeforeWrite = std::function<bool(off_t size, const std::string& lineEnd)>;

// Puts the pieces, one after another, at the file's end, after a line end
// when the file's last line has none; the lock is waited for at most waitMs
// (0: tried once). Only a regular file is appended to; a missing one is
// created. With only set, only that very file is (OpenIdentified).
PutResult PutAtEnd(const std::string& path, std::span<const std::string_view> pieces, int waitMs,
                   const FileIdentity* only = nullptr, const BeforeWrite& beforeWrite = {});

// Whether a refusal of OpenIdentified says the file is not the one asked for,
// rather than that it cannot be opened now.
bool NotTheFileAsked(OpenRefusal r);

// The records one append puts out: whole records from the first, up to
// maxBytes in all but at least one; bytes receives their size.
template <class Records>
std::vector<std::string_view> NextRecords(const Records& records, std::size_t maxBytes, std::size_t& bytes) {
    std::vector<std::string_view> pieces;
    bytes = 0;
    for (const std::string& r : records) {
        if (!pieces.empty() && bytes + r.size() > maxBytes) break;
        pieces.push_back(r);
        bytes += r.size();
    }
    return pieces;
}

// How many of the pieces a torn append leaves done with: those whole in the
// file, and the one cut short, which is never written again (a line written
// twice would count twice); all of them when the part is not known.
std::size_t PiecesDone(const PutResult& torn, std::span<const std::string_view> pieces);

// The lock every append to a file takes, waited for at most waitMs. True
// when it is held (or the file system keeps no locks).
bool LockForAppend(int fd, int waitMs);

// Takes back the last written bytes of the file, which an append put out,
// and only them: when anything else has reached the file since (a writer
// that takes no lock), the bytes are left, since whose they are can no
// longer be told. True when nothing of the append is left in the file.
bool TakeBack(int fd, off_t before, std::size_t written);

}  // namespace platform
