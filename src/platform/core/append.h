#pragma once
// Appending records (a table row, a log line, a class record) so that a file
// only ever holds whole records. A process killed in the middle of an append,
// or a disk that fills up, can leave part of a record at the end; the next
// append cuts that part away before it writes, so it is never glued onto the
// next record. A write that fails part-way is cut back to where it began.
#include <cstddef>
#include <functional>
#include <string>
#include <sys/types.h>

namespace platform {

// Denied: the user may not write the file or its folder (another program may
// hold it). Failed: anything else (no such folder, not a regular file, a full
// disk); the file then holds what it held before the call, less any partial
// record a crash had left at its end.
enum class AppendResult { Ok, Denied, Failed };

// Appends text (one or more whole records, each line ended by CR LF) to
// path, creating the file when it is missing. A record is recordLines lines:
// before writing, whatever follows the last whole record is cut away (the
// file's lines are counted for records of more than one line). Only regular
// files are appended to; a named pipe or device is refused without waiting
// on it.
AppendResult AppendRecord(const std::string& path, const std::string& text, int recordLines = 1);

// The write the appends make: ::write unless a test puts one in its place to
// stand for a full disk or a short write. Returns the one it replaced; an
// empty function restores ::write.
using AppendWriteFn = std::function<ssize_t(int fd, const void* data, std::size_t size)>;
AppendWriteFn SetAppendWriteForTests(AppendWriteFn write);

}  // namespace platform
