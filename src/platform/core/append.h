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
// the program: the record is kept in memory and added, after what was kept
// before it, as soon as the lock is free (at the file's next append, at the
// next RetryKeptAppends, at the latest when the program ends).
#include <cstddef>
#include <functional>
#include <string>
#include <sys/types.h>

namespace platform {

// Denied: the user may not write the file or its folder. Failed: anything
// else (no such folder, not a regular file, a full disk, more kept for
// files in use than the program keeps); the file then holds what it held
// before the call. Kept: another program holds the file's lock; the text is
// kept and added later, in order.
enum class AppendResult { Ok, Denied, Failed, Kept };

// The text is in the file, or kept to be added to it.
inline bool AppendTaken(AppendResult r) { return r == AppendResult::Ok || r == AppendResult::Kept; }

// Appends text (one or more whole records, each line ended by CR LF) to
// path, after whatever was kept for path, creating the file when it is
// missing, in one write at the file's end. Only regular files are appended
// to; a named pipe or device is refused without waiting on it. A file that
// may be written but not read is appended to without the look at its end.
AppendResult AppendRecord(const std::string& path, const std::string& text);

// How long an append waits for another process's append to the same file
// to finish before it keeps its record for later: a small part of a frame,
// so a held lock never holds up the run.
inline constexpr int kAppendLockWaitMs = 2;
// How long the program's end waits, for all files together, for locks held
// on files it kept records for.
inline constexpr int kKeptAppendsExitWaitMs = 500;
// The most the program keeps, for all files together; an append beyond it
// fails.
inline constexpr std::size_t kMaxKeptAppendBytes = 64u * 1024u * 1024u;

// Adds what was kept to each file whose lock is free now. Never waits
// longer than kAppendLockWaitMs for a file.
void RetryKeptAppends();
// Adds what was kept, waiting up to waitMs in all for the locks. What still
// cannot be added is reported (the failure record and the standard error
// stream name each file) and forgotten. True when nothing was left.
bool FlushKeptAppends(int waitMs = kKeptAppendsExitWaitMs);
// Bytes kept and not yet added, for all files.
std::size_t KeptAppendBytes();
// The program's way to say which file is in use by another program: called
// once for each file in a run, the first time a record is kept for it. Unset,
// the failure record notes it.
void SetAppendInUseNotice(std::function<void(const std::string& path)> notice);
// Forgets what was kept, and which files were said to be in use (tests).
void DropKeptAppends();

// The write the appends make: ::write unless a test puts one in its place to
// stand for a full disk or a short write. Returns the one it replaced; an
// empty function restores ::write.
using AppendWriteFn = std::function<ssize_t(int fd, const void* data, std::size_t size)>;
AppendWriteFn SetAppendWriteForTests(AppendWriteFn write);

// The close that ends an append, likewise: ::close unless a test puts one in
// its place to stand for a file system that reports a lost write on closing.
// The replacement closes fd itself.
using AppendCloseFn = std::function<int(int fd)>;
AppendCloseFn SetAppendCloseForTests(AppendCloseFn close);

}  // namespace platform
