#pragma once
// Appending records (a table row, a log line, a class record) without ever
// removing a byte the append did not write itself. A file that does not end
// with a line end (a user's own text, or part of a record a crash left) gets
// one first, so the new record starts on a line of its own and what stood
// there stays a line of its own that the readers skip or report. Appends from
// several processes at once are kept apart by an advisory lock on the file.
#include <cstddef>
#include <functional>
#include <string>
#include <sys/types.h>

namespace platform {

// Denied: the user may not write the file or its folder (another program may
// hold it). Failed: anything else (no such folder, not a regular file, a full
// disk, the file kept locked by another process); the file then holds what
// it held before the call.
enum class AppendResult { Ok, Denied, Failed };

// Appends text (one or more whole records, each line ended by CR LF) to
// path, creating the file when it is missing, in one write at the file's
// end. Only regular files are appended to; a named pipe or device is refused
// without waiting on it. A file that may be written but not read is appended
// to without the look at its end.
AppendResult AppendRecord(const std::string& path, const std::string& text);

// How long an append waits for another process's append to the same file
// to finish before it gives up.
inline constexpr int kAppendLockWaitMs = 2000;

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
