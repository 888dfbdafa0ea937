#pragma once
// Whole-file text input and output. Files are written as UTF-8 with the line
// ends the caller gives, to a temporary name that is renamed into place, so a
// failed write never leaves a half-written file. Readers accept CR LF or LF
// line ends and UTF-8 or single-byte (Windows-1252) text.
#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/safeopen.h"

namespace platform {

// Converts bytes read from a file to UTF-8, line by line: a line that is
// valid UTF-8 passes unchanged, any other is taken as Windows-1252 (a leading
// byte-order mark is dropped). Line ends are kept as they are.
std::string DecodeFileBytes(const std::string& bytes);

// Reads the file whole, through ReadRegular. False when it cannot be opened
// or read, is no regular file or is larger than maxBytes; message (when
// given) then says why.
bool ReadFileBytes(const std::string& path, std::string& out, std::uint64_t maxBytes = kMaxTextFileBytes,
                   std::string* message = nullptr);

// Reads the file as text lines (CR LF, LF or lone CR end a line; a final line
// without an ending counts). At most maxLines lines are kept. False when the
// file cannot be read as ReadRegular reads it; lines is then left as it was
// and outcome (when given) says why.
bool ReadTextLines(const std::string& path, std::vector<std::string>& lines,
                   std::size_t maxLines = static_cast<std::size_t>(-1), std::uint64_t maxBytes = kMaxTextFileBytes,
                   ReadOutcome* outcome = nullptr);

// The lines of text as ReadTextLines takes them, at most maxLines.
std::vector<std::string> SplitTextLines(std::string_view text,
                                        std::size_t maxLines = static_cast<std::size_t>(-1));

// Writes content to path through a temporary file in the same folder and a
// rename. False (and the old file untouched) on any failure, including a
// target the user may not write. A replaced file keeps its permissions. The
// data and then the folder entry are flushed to disk before it reports
// success.
bool WriteFileAtomic(const std::string& path, const std::string& content);
// As WriteFileAtomic, but the file written may be read and written by its
// owner alone, whatever it was before. write, when set, takes the place of
// ::write (a test's full disk). On failure errno says why.
using WriteBytesFn = std::function<ssize_t(int fd, const void* data, std::size_t size)>;
bool WriteFileAtomicPrivate(const std::string& path, const std::string& content, const WriteBytesFn& write = {});

// The temporary name WriteFileAtomic uses for path: a hidden file beside it,
// the same for every write of that target.
std::string TempPathFor(const std::string& path);

// Whether this process may write an existing file, judged as its writes are:
// by its effective user and capabilities.
bool MayWrite(const std::string& path);

// FileExists: anything but a folder. IsReadOnly: exists and the user may not
// write it. MakeWritable: gives the owner write permission. CopyFileTo: a
// whole copy written as WriteFileAtomic writes.
bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
bool IsReadOnly(const std::string& path);
bool MakeWritable(const std::string& path);
bool CopyFileTo(const std::string& from, const std::string& to);
std::string CurrentDirectory();
bool SetCurrentDirectory(const std::string& dir);

// "\" from older files counts as "/".
std::string NormalizeSeparators(std::string path);

// The path absolute, with every link of the part that exists resolved and
// "." and ".." steps taken; no trailing "/" but for the root. A path that
// cannot be made absolute comes back as given.
std::string ResolvedPath(const std::string& path);

}  // namespace platform
