#pragma once
// Appending records (a table row, a log line, a class record) without ever
// removing a byte the append did not write itself. A file that does not end
// with a line end (a user's own text, or part of a record a crash left) gets
// one first, so the new record starts on a line of its own and what stood
// there stays a line of its own that the readers skip or report. Appends from
// several processes at once are kept apart by an advisory lock on the file.
//
// Anyone who may read a file may hold its lock. A lock held longer than
// another instance of the program takes to write a record never holds up
// the program: the record is kept in memory, and the file's later records
// queue behind it without trying the lock again, until a retry from the
// program's timer adds them, in order, a bounded part at a time. What the
// program's end cannot add is stored in the program folder (keptstore.h) and
// added by a later start, before anything that start appends to the file.
#include <cstddef>
#include <functional>
#include <string>
#include <sys/types.h>

namespace platform {

// Denied: the user may not write the file or its folder. Failed: anything
// else (no such folder, not a regular file, a full disk, more kept for
// files in use than the program keeps); the file then holds what it held
// before the call. Kept: the text waits to be added, in order: another
// program holds the file's lock, or what was kept before it still waits.
enum class AppendResult { Ok, Denied, Failed, Kept };

// The text is in the file, or kept to be added to it.
inline bool AppendTaken(AppendResult r) { return r == AppendResult::Ok || r == AppendResult::Kept; }

// Appends text (one or more whole records, each line ended by CR LF) to
// path, creating the file when it is missing, in one write at the file's
// end. While anything is kept for path the text is kept behind it, at the
// cost of the text alone: the lock is not tried and what waits is not
// touched. Only regular files are appended to; a named pipe or device is
// refused without waiting on it. A file that may be written but not read is
// appended to without the look at its end.
AppendResult AppendRecord(const std::string& path, const std::string& text);

// How long an append waits for another process's append to the same file
// to finish before it keeps its record for later: a small part of a frame,
// so a held lock never holds up the run.
inline constexpr int kAppendLockWaitMs = 2;
// How long the program's end waits, for all files together, for locks held
// on files it kept records for.
inline constexpr int kKeptAppendsExitWaitMs = 500;
// The most the program keeps in a run, for all files together; an append
// beyond it fails, and the file is said to be losing records.
inline constexpr std::size_t kMaxKeptAppendBytes = 64u * 1024u * 1024u;
// A retry's bounds, a small part of a frame, for all files together: the
// files whose locks are free get a write each in turn, of whole records up
// to kKeptChunkBytes (at least one), while the retry has added less than
// kKeptRetryBytes in all and kKeptRetryMs have not passed; no write puts
// out more than the bytes left, but for a single record.
inline constexpr std::size_t kKeptChunkBytes = 256u * 1024u;
inline constexpr std::size_t kKeptRetryBytes = 1024u * 1024u;
inline constexpr int kKeptRetryMs = 4;

// Adds what waits to each file whose lock is free now, within the bounds
// above; never waits for a lock. A record a failed write left part of in
// the file, with other lines after it, is not written again: a line written
// twice would count twice.
void RetryKeptAppends();
// Adds this run's records, waiting up to waitMs in all for the locks. What
// still cannot be added is stored for the next start (keptstore.h), as are
// the records for a file an earlier run's store still waits for, which
// stays where it is. True when nothing is left waiting. When no store
// folder takes them, the lines are lost: they are written to the error
// output, and lost receives what the user is told: which files lost how
// many lines, and why no store folder took them; otherwise it is emptied.
bool FlushKeptAppends(int waitMs = kKeptAppendsExitWaitMs, std::string* lost = nullptr);
// Bytes waiting to be added, for all files: this run's records and those of
// stores taken up at start-up.
std::size_t KeptAppendBytes();
// Everything waiting for path, in the order it will be added: what earlier
// runs stored (taken up or not), then this run's records. Readers of a file
// the program appends to see it as it will be.
std::string KeptAppendText(const std::string& path);

// What the program tells the user about a file, each once for a file in a
// run: InUse the first time a record is kept because another program holds
// the file; Full the first time a record for it is lost because no more can
// be kept. Refused: a store an earlier run left is not added to a file,
// since what stands at its path is no longer the file it was made for;
// StoredWaits: a store's lines cannot be added to their file now, the first
// time in a run (and start-up has not told it). For these two the whole
// message comes in place of the path: it names the store and why.
enum class AppendNotice { InUse, Full, Refused, StoredWaits };
// The program's way to tell it. Unset, the failure record notes it.
void SetAppendNotice(std::function<void(AppendNotice, const std::string& path)> notice);
// Forgets what was kept, which files were told of, and lets go of the
// stores taken up (tests; nothing on disk changes).
void DropKeptAppends();

// The write the appends make, and the end's write of a store of what they
// kept: ::write unless a test puts one in its place to stand for a full
// disk or a short write. Returns the one it replaced; an empty function
// restores ::write.
using AppendWriteFn = std::function<ssize_t(int fd, const void* data, std::size_t size)>;
AppendWriteFn SetAppendWriteForTests(AppendWriteFn write);

// The close that ends an append, likewise: ::close unless a test puts one in
// its place to stand for a file system that reports a lost write on closing.
// The replacement closes fd itself.
using AppendCloseFn = std::function<int(int fd)>;
AppendCloseFn SetAppendCloseForTests(AppendCloseFn close);

}  // namespace platform
