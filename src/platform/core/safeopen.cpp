/*
 * Opens files for reading or appending only when they prove to be regular files, and turns each
 * refusal into a code and a message. OpenAt does the work behind OpenRegular and OpenIdentified:
 * it looks at the path, opens it without waiting, then repeats the checks on the descriptor.
 * Success yields a RegularFile that owns the descriptor, while a refusal yields one holding -1.
 * ReadRegular builds on this to read a file whole, whereas AppendRefusal only looks at the path.
 * LookAt reports failure through errno, so OpenAt must read it before making another system call.
 */
#include "platform/core/safeopen.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/core/elide.h"

namespace platform {

namespace {

OpenRefusal RefusalOfMode(mode_t m) {
    if (S_ISREG(m)) return OpenRefusal::None;
    return S_ISDIR(m) ? OpenRefusal::Folder : OpenRefusal::NotRegular;
}

// Words the NotRegular refusal. The last line also serves a mode of 0, which OpenAt passes when it
// has only an errno to go by.
std::string KindOf(mode_t m) {
    if (S_ISFIFO(m)) return "a named pipe";
    if (S_ISCHR(m) || S_ISBLK(m)) return "a device";
    if (S_ISSOCK(m)) return "a socket";
    return "no ordinary file";
}

OpenRefusal RefusalOfErrno(int e, OpenMode mode) {
    switch (e) {
        // An appending open creates a missing file, so ENOENT there points to something absent on
        // the way to it and counts as Failed. OpenAt handles the open without O_CREAT itself.
        case ENOENT: return mode == OpenMode::Read ? OpenRefusal::Missing : OpenRefusal::Failed;
        case EACCES:
        case EPERM:
        case EROFS: return OpenRefusal::Denied;
        case EISDIR: return OpenRefusal::Folder;
        // Only where links are not followed.
        case ELOOP: return OpenRefusal::Link;
        // A pipe without a reader refuses a non-waiting open for writing.
        case ENXIO:
        case ENODEV: return OpenRefusal::NotRegular;
        default: return OpenRefusal::Failed;
    }
}

// Uses the largest unit that divides the size evenly, so nothing is rounded: 16777216 gives "16
// MB", 1572864 gives "1536 KB" and 1500 gives "1500 bytes".
std::string SizeText(std::uint64_t bytes) {
    if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MB";
    if (bytes >= kKiB && bytes % kKiB == 0) return std::to_string(bytes / kKiB) + " KB";
    return std::to_string(bytes) + " bytes";
}

// Only NotRegular uses kind and only TooLarge uses maxBytes, so callers may pass empty values
// otherwise. Failed leaves the switch for the closing sentence, which gives no reason.
std::string Message(const std::string& path, OpenMode mode, OpenRefusal refusal, std::uint64_t maxBytes,
                    const std::string& kind) {
    // The path may be as long as the file system allows; the message
    // quotes it at a size a window can show.
    const std::string shown = ElideForDisplay(path);
    const std::string lead = shown + (mode == OpenMode::Read ? " could not be read: " : " could not be written: ");
    switch (refusal) {
        case OpenRefusal::None: return {};
        case OpenRefusal::Missing: return shown + " not found";
        case OpenRefusal::Folder: return lead + "it is a folder, not a file.";
        case OpenRefusal::NotRegular: return lead + "it is " + kind + ", not a file.";
        case OpenRefusal::TooLarge: return lead + "it is larger than " + SizeText(maxBytes) + ".";
        case OpenRefusal::Denied: return lead + "permission denied.";
        case OpenRefusal::Link: return lead + "it is a link.";
        case OpenRefusal::Another: return lead + "it is not the file expected.";
        case OpenRefusal::Failed: break;
    }
    return shown + (mode == OpenMode::Read ? " could not be read." : " could not be written.");
}

}  // namespace

bool SameFile(const FileIdentity& a, const FileIdentity& b) {
    if (a.device != b.device || a.inode != b.inode) return false;
    // A missing birth time matches any other, so the relation is not transitive: two files with
    // different birth times can both match a record that has none.
    return !a.birth || !b.birth || *a.birth == *b.birth;
}

// An empty a matches nothing.
bool SameFile(const std::optional<FileIdentity>& a, const FileIdentity& b) { return a && SameFile(*a, b); }

bool LookAt(int dirFd, const char* path, int flags, FileLook& out) {
    struct statx sx {};
    if (::statx(dirFd, path, flags, STATX_TYPE | STATX_MODE | STATX_INO | STATX_SIZE | STATX_BTIME, &sx) == 0) {
        out.mode = sx.stx_mode;
        out.size = sx.stx_size;
        // As stat gives st_dev, so stores written before name the same device.
        out.identity.device = static_cast<std::uint64_t>(makedev(sx.stx_dev_major, sx.stx_dev_minor));
        out.identity.inode = sx.stx_ino;
        // The caller may pass a FileLook that was filled before, as OpenAt does, so an earlier
        // birth time must not linger.
        out.identity.birth.reset();
        // The mask tells which fields the file system really filled in; without this bit the birth
        // time means nothing.
        if (sx.stx_mask & STATX_BTIME) out.identity.birth = FileBirth{sx.stx_btime.tv_sec, sx.stx_btime.tv_nsec};
        return true;
    }
    // Only a missing system call leads to the older ones. Any other error is the answer for this
    // path, and errno stays set for the caller.
    if (errno != ENOSYS) return false;
    // A kernel without statx: no birth time.
    struct stat st {};
    // An empty path stands for the descriptor itself, which is fstat's job. AT_SYMLINK_NOFOLLOW is
    // the one flag carried over to fstatat.
    const int done = *path ? ::fstatat(dirFd, path, &st, flags & AT_SYMLINK_NOFOLLOW) : ::fstat(dirFd, &st);
    if (done != 0) return false;
    out.mode = st.st_mode;
    out.size = static_cast<std::uint64_t>(st.st_size);
    out.identity = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino), std::nullopt};
    return true;
}

// Writes id only on success, so the caller's value survives a failed look.
bool IdentityAt(const std::string& path, FileIdentity& id) {
    FileLook look;
    if (!LookAt(AT_FDCWD, path.c_str(), 0, look)) return false;
    id = look.identity;
    return true;
}

// Leaves -1 in other, so just one of the two objects closes the descriptor.
RegularFile::RegularFile(RegularFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      size_(other.size_),
      identity_(other.identity_),
      refusal_(other.refusal_),
      message_(std::move(other.message_)) {}

void RegularFile::TakeOver(RegularFile& other) noexcept {
    // Without this test, moving an object onto itself would close the descriptor and then keep its
    // number.
    if (this == &other) return;
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    size_ = other.size_;
    identity_ = other.identity_;
    refusal_ = other.refusal_;
    message_ = std::move(other.message_);
}

RegularFile::~RegularFile() {
    if (fd_ >= 0) ::close(fd_);
}

// Afterwards the object tests false and its destructor closes nothing, but size and identity can
// still be read.
int RegularFile::release() { return std::exchange(fd_, -1); }

std::string RefusalMessage(const std::string& path, OpenMode mode, OpenRefusal refusal, std::uint64_t maxBytes) {
    return Message(path, mode, refusal, maxBytes, "no ordinary file");
}

// With only set, the last part of path is not followed, the file is not
// created, and the one that stands there must be that file.
RegularFile OpenAt(const std::string& path, OpenMode mode, std::uint64_t maxBytes, const FileIdentity* only) {
    RegularFile f;
    // Does not close anything: once the file is open, the descriptor must be closed and fd_ set to
    // -1 first, or the refused result would test true. It moves f out, so its result has to be
    // returned at once.
    auto refuse = [&](OpenRefusal r, mode_t m = 0) {
        f.refusal_ = r;
        f.message_ = Message(path, mode, r, maxBytes, KindOf(m));
        return std::move(f);
    };
    if (path.empty()) return refuse(OpenRefusal::Missing);

    // What stands there is judged before it is opened: opening some devices
    // has effects of its own.
    FileLook st;
    // With only set, the look stops at a link itself, which lets the next line see it.
    if (LookAt(AT_FDCWD, path.c_str(), only ? AT_SYMLINK_NOFOLLOW : 0, st)) {
        if (only && S_ISLNK(st.mode)) return refuse(OpenRefusal::Link);
        if (const OpenRefusal r = RefusalOfMode(st.mode); r != OpenRefusal::None) return refuse(r, st.mode);
        if (only && !SameFile(st.identity, *only)) return refuse(OpenRefusal::Another);
        if (mode == OpenMode::Read && st.size > maxBytes) return refuse(OpenRefusal::TooLarge);
    } else if (only && errno == ENOENT) {
        return refuse(OpenRefusal::Missing);
    } else if (errno != ENOENT || mode == OpenMode::Read) {
        // When appending without only, ENOENT passes this test and the open below creates the
        // file.
        return refuse(RefusalOfErrno(errno, mode));
    }

    // Something else may have been put there since: the open never waits
    // (a pipe's open does, without O_NONBLOCK) and the descriptor is judged
    // again.
    int flags = mode == OpenMode::Read     ? O_RDONLY
                : mode == OpenMode::Append ? (O_WRONLY | O_APPEND | O_CREAT)
                                           : (O_RDWR | O_APPEND | O_CREAT);
    // A file removed since the look is not made anew, and a link put there since fails with ELOOP,
    // which is reported as Link.
    if (only) flags = (flags & ~O_CREAT) | O_NOFOLLOW;
    int fd;
    do {
        // O_NOCTTY keeps a terminal from becoming the controlling one, and O_CLOEXEC keeps the
        // descriptor from programs started later. The umask narrows 0666 for a new file.
        fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    // With only set, nothing is created in any mode, so ENOENT means that the file itself is gone;
    // RefusalOfErrno would call that Failed when appending.
    if (fd < 0) return refuse(only && errno == ENOENT ? OpenRefusal::Missing : RefusalOfErrno(errno, mode));
    f.fd_ = fd;
    // Looks at the open file rather than the name, so replacing what stands at path can no longer
    // change the result.
    if (!LookAt(fd, "", AT_EMPTY_PATH, st)) {
        ::close(std::exchange(f.fd_, -1));
        return refuse(OpenRefusal::Failed);
    }
    if (const OpenRefusal r = RefusalOfMode(st.mode); r != OpenRefusal::None) {
        ::close(std::exchange(f.fd_, -1));
        return refuse(r, st.mode);
    }
    if (only && !SameFile(st.identity, *only)) {
        ::close(std::exchange(f.fd_, -1));
        return refuse(OpenRefusal::Another);
    }
    // Only reading is bounded; a file opened for appending may already be larger than maxBytes.
    if (mode == OpenMode::Read && st.size > maxBytes) {
        ::close(std::exchange(f.fd_, -1));
        return refuse(OpenRefusal::TooLarge);
    }
    // A regular file never waits; reads and writes go on as usual.
    const int fl = ::fcntl(fd, F_GETFL);
    if (fl >= 0) (void)::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
    f.size_ = st.size;
    f.identity_ = st.identity;
    f.refusal_ = OpenRefusal::None;
    return f;
}

RegularFile OpenRegular(const std::string& path, OpenMode mode, std::uint64_t maxBytes) {
    return OpenAt(path, mode, maxBytes, nullptr);
}

RegularFile OpenIdentified(const std::string& path, OpenMode mode, const FileIdentity& only) {
    return OpenAt(path, mode, kNoSizeBound, &only);
}

ReadOutcome ReadRegular(const std::string& path, std::uint64_t maxBytes, std::string& out) {
    RegularFile f = OpenRegular(path, OpenMode::Read, maxBytes);
    auto fail = [&](OpenRefusal r) { return ReadOutcome{r, Message(path, OpenMode::Read, r, maxBytes, {})}; };
    if (!f) return ReadOutcome{f.refusal(), f.message()};
    auto readSome = [&](char* to, std::size_t n) {
        ssize_t got;
        do {
            got = ::read(f.fd(), to, n);
        } while (got < 0 && errno == EINTR);
        return got;
    };
    // The size taken at the open is read in one piece; a file that grew
    // since is read on, within its bound.
    std::string data(static_cast<std::size_t>(f.size()), '\0');
    std::size_t got = 0;
    while (got < data.size()) {
        const ssize_t n = readSome(data.data() + got, data.size() - got);
        if (n < 0) return fail(OpenRefusal::Failed);
        // The file shrank since the open; the resize below drops the zero bytes that were never
        // filled.
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    data.resize(got);
    // Less than the recorded size means that the end was already met. Otherwise reading goes on
    // until read returns 0, which also covers files that report size 0 but have content, as many
    // under /proc do.
    if (got == f.size()) {
        char buf[65536];
        for (;;) {
            const ssize_t n = readSome(buf, sizeof buf);
            if (n < 0) return fail(OpenRefusal::Failed);
            if (n == 0) break;
            // With maxBytes 100, a file of 90 bytes that grew to 110 has 90 in data when 20 more
            // arrive; 110 is over the bound, so it is refused.
            if (data.size() + static_cast<std::size_t>(n) > maxBytes)
                return fail(OpenRefusal::TooLarge);
            data.append(buf, static_cast<std::size_t>(n));
        }
    }
    // This is the only write to out, so every failure above leaves it as it was.
    out = std::move(data);
    return {};
}

std::string AppendRefusal(const std::string& path) {
    if (path.empty()) return Message(path, OpenMode::Append, OpenRefusal::Failed, 0, {});
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        // Nothing there yet: the append makes a new regular file. Other
        // failures are the append's own to report.
        return {};
    }
    // stat follows links, so a link to a regular file passes. The answer holds only for this
    // moment, and a later open has to judge the file again.
    const OpenRefusal r = RefusalOfMode(st.st_mode);
    return r == OpenRefusal::None ? std::string() : Message(path, OpenMode::Append, r, 0, KindOf(st.st_mode));
}

}  // namespace platform
