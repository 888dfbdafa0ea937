#pragma once
// The one way the program opens a file it reads or appends to. Only a
// regular file (or a link to one) is opened: a named pipe would make the
// open or the read wait for ever, a device such as /dev/zero never ends, and
// a folder or a socket is no file. A file larger than its kind may be is
// refused before anything is read. Every refusal comes with a message that
// names the path. Where only one particular file will do (OpenIdentified),
// a link is not followed either.
#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// Sane sizes for the kinds of file the program reads. A file above its
// bound is refused rather than read into memory.
inline constexpr std::uint64_t kKiB = 1024;
inline constexpr std::uint64_t kMiB = 1024 * kKiB;
inline constexpr std::uint64_t kMaxSettingsFileBytes = 1 * kMiB;      // application data, screen-saver settings
inline constexpr std::uint64_t kMaxDescriptionFileBytes = 16 * kMiB;  // edited whole in a window
inline constexpr std::uint64_t kMaxHelpPageBytes = 16 * kMiB;
inline constexpr std::uint64_t kMaxTextFileBytes = 256 * kMiB;        // anything else read whole
inline constexpr std::uint64_t kNoSizeBound = UINT64_MAX;

enum class OpenMode {
    Read,        // read only; the file must exist
    Append,      // write at the end; a missing file is created
    ReadAppend,  // as Append, and its end may be read back too
};

enum class OpenRefusal {
    None,
    Missing,     // nothing of that name (reading only)
    Folder,
    NotRegular,  // a named pipe, device or socket, or a link to one
    TooLarge,
    Denied,      // the user may not read (or write) it
    Link,        // a link, where only the very file is opened (OpenIdentified)
    Another,     // another file than the one asked for (OpenIdentified)
    Failed,      // anything else
};

// A file as the system knows it, whatever name it goes by: its device and
// inode, and when it was made where the file system records that. A file
// removed frees its inode, which a file made later may get again: only the
// time it was made tells the two apart.
struct FileBirth {
    std::int64_t seconds = 0;
    std::uint32_t nanoseconds = 0;
    bool operator==(const FileBirth&) const = default;
};
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::optional<FileBirth> birth;  // none where the file system records none
};
// Whether a and b are one file: the same device and inode, made at the same
// moment where both say when they were made; device and inode alone decide
// otherwise.
bool SameFile(const FileIdentity& a, const FileIdentity& b);
bool SameFile(const std::optional<FileIdentity>& a, const FileIdentity& b);
// The file at path (relative to the folder open at dirFd, or AT_FDCWD; the
// file open at dirFd itself with an empty path and AT_EMPTY_PATH), looked
// at as statx looks (flags: AT_SYMLINK_NOFOLLOW to look at a link itself).
// False, errno set, when it cannot be looked at.
struct FileLook {
    mode_t mode = 0;
    std::uint64_t size = 0;
    FileIdentity identity;
};
bool LookAt(int dirFd, const char* path, int flags, FileLook& out);
// The file at path, a link followed; false when nothing is there.
bool IdentityAt(const std::string& path, FileIdentity& id);

// An open regular file; closes itself. When the open was refused, fd() is
// -1 and refusal() and message() say why.
class RegularFile {
public:
    RegularFile() = default;
    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&& other) noexcept {
        TakeOver(other);
        return *this;
    }
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;
    ~RegularFile();

    explicit operator bool() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    // The file's size when it was opened.
    std::uint64_t size() const { return size_; }
    const FileIdentity& identity() const { return identity_; }
    OpenRefusal refusal() const { return refusal_; }
    const std::string& message() const { return message_; }
    // Hands the descriptor over to the caller, who closes it.
    int release();

private:
    void TakeOver(RegularFile& other) noexcept;  // closes what this holds first
    friend RegularFile OpenAt(const std::string& path, OpenMode mode, std::uint64_t maxBytes,
                              const FileIdentity* only);
    int fd_ = -1;
    std::uint64_t size_ = 0;
    FileIdentity identity_;
    OpenRefusal refusal_ = OpenRefusal::Failed;
    std::string message_;
};

// Opens path without ever waiting: what stands there is looked at first and
// again through the open descriptor, so a pipe put in its place meanwhile
// is still refused. maxBytes bounds the size the file has when it is
// opened.
RegularFile OpenRegular(const std::string& path, OpenMode mode, std::uint64_t maxBytes);

// Opens the very file only names, and only at path itself: a link there is
// refused (Link), not followed, as is another file (Another); a missing one
// is not created (Missing). Otherwise as OpenRegular, without a size bound.
RegularFile OpenIdentified(const std::string& path, OpenMode mode, const FileIdentity& only);

// Reads a regular file whole into out (left as it was on failure). A file
// that grows past maxBytes while it is read is refused too.
struct ReadOutcome {
    OpenRefusal refusal = OpenRefusal::None;
    std::string message;  // names the path; empty when the file was read
    explicit operator bool() const { return refusal == OpenRefusal::None; }
};
ReadOutcome ReadRegular(const std::string& path, std::uint64_t maxBytes, std::string& out);

// Why text may not be appended to path: empty when path is a regular file
// or nothing stands there yet (the append creates it), otherwise the
// refusal's message. Looks without opening, so it never waits.
std::string AppendRefusal(const std::string& path);

// The refusal's message for path, as OpenRegular words it.
std::string RefusalMessage(const std::string& path, OpenMode mode, OpenRefusal refusal, std::uint64_t maxBytes = 0);

}  // namespace platform
