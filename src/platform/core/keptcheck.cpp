/*
 * Judges whether a store of kept records, and the files those records are to be added to, may be
 * used, and puts the reason into words when not. Store folders and files are opened first and then
 * checked for owner and write permission through the descriptor, so the verdict is about the very
 * thing opened, whatever the path names later. The target files are only looked at by path and
 * compared with the identity stored for them. An empty reason means no objection was found, though
 * an open can still have failed.
 */
#include "platform/core/keptcheck.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>

namespace platform {

namespace {

// Only the mode bits count: 0755 passes, while 0775 does not because of its group write bit.
bool OthersMayChange(const struct stat& st) { return (st.st_mode & (S_IWGRP | S_IWOTH)) != 0; }

// "/a/b": absolute, and no part empty, "." or "..", which the program's own
// stores never hold.
bool IsPlainAbsolute(const std::string& path) {
    // In "/a//b" the parts start at 1 and 3, and the second is empty, so the path is refused. A
    // final slash is caught here, before the loop.
    if (path.size() < 2 || path.front() != '/' || path.back() == '/') return false;
    for (std::size_t at = 1; at <= path.size();) {
        const std::size_t end = std::min(path.find('/', at), path.size());
        const std::string_view part(path.data() + at, end - at);
        if (part.empty() || part == "." || part == "..") return false;
        at = end + 1;
    }
    return true;
}

// What stands at path, judged as OpenIdentified judges it: None when it is
// the file, or when that cannot be told yet (the write judges it again).
OpenRefusal WhatStandsAt(const std::string& path, const FileIdentity& identity) {
    FileLook st;
    if (!LookAt(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, st))
        return errno == ENOENT ? OpenRefusal::Missing : OpenRefusal::None;
    if (S_ISLNK(st.mode)) return OpenRefusal::Link;
    if (S_ISDIR(st.mode)) return OpenRefusal::Folder;
    if (!S_ISREG(st.mode)) return OpenRefusal::NotRegular;
    return SameFile(st.identity, identity) ? OpenRefusal::None : OpenRefusal::Another;
}

}  // namespace

// The descriptor and the reason must both be looked at: a folder that is a link, or that others
// own or can change, comes back open together with a reason, and -1 with no reason means it could
// not be opened. The caller closes the descriptor.
int OpenStoreFolder(const std::string& folder, std::string& why) {
    why.clear();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        struct stat st {};
        if (::lstat(folder.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return -1;
        why = "the folder " + folder + " is a link";
        return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return -1;
    }
    if (st.st_uid != ::geteuid()) why = "the folder " + folder + " belongs to another user";
    else if (OthersMayChange(st)) why = "other users can change the folder " + folder;
    return fd;
}

// Unlike the folder, a file with an objection never comes back open. Here -1 with an empty reason
// means that no file of that name exists.
int OpenStoreFile(int dirFd, const std::string& name, const std::string& what, std::string& why) {
    why.clear();
    // Looked at before it is opened, so a named pipe is never opened.
    struct stat st {};
    if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT) why = what + " could not be read";
        return -1;
    }
    if (S_ISLNK(st.st_mode)) {
        why = what + " is a link";
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        why = what + " is not an ordinary file";
        return -1;
    }
    // The name may stand for something else since the look above. O_NONBLOCK keeps the open from
    // waiting on a named pipe, O_NOFOLLOW makes a link fail with ELOOP, and the descriptor is then
    // checked afresh.
    const int fd = ::openat(dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = what + (errno == ELOOP ? " is a link" : " could not be read");
        return -1;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) why = what + " is not an ordinary file";
    else if (st.st_uid != ::geteuid()) why = what + " belongs to another user";
    else if (OthersMayChange(st)) why = "other users can change " + what;
    if (why.empty()) return fd;
    ::close(fd);
    return -1;
}

std::string TargetsRefusal(const std::vector<StoredTarget>& targets) {
    for (const StoredTarget& t : targets) {
        // With every record landed and no landing set, nothing is left to write, so the target's
        // file may be gone or replaced without stopping the others.
        if (t.landed >= t.records.size() && !t.landing) continue;
        if (!t.identity) return "it does not say which file its records were kept for";
        if (!IsPlainAbsolute(t.path)) return "it names " + t.path + ", which is not a plain full path";
        if (const OpenRefusal r = WhatStandsAt(t.path, *t.identity); r != OpenRefusal::None)
            return NotTheFileText(t.path, r);
    }
    return {};
}

std::string NotTheFileText(const std::string& path, OpenRefusal refusal) {
    switch (refusal) {
        case OpenRefusal::Link: return path + " is a link";
        case OpenRefusal::Missing: return "there is no file at " + path;
        case OpenRefusal::Folder: return path + " is a folder";
        case OpenRefusal::NotRegular: return path + " is not an ordinary file";
        default: return path + " is not the same file as the one they were kept for";
    }
}

std::string StoreRefusedMessage(const std::string& store, const std::string& why) {
    // The store's path on a line of its own, short enough for a box to show
    // it whole.
    return "The records kept in " + store + "\nare not added: " + why + ".\nThey stay there.";
}

std::string StoreWriteFailure(const std::string& folder, int err) {
    switch (err) {
        case ENOSPC:
        case EDQUOT: return "the disk that holds " + folder + " is full";
        case EACCES:
        case EPERM:
        case EROFS: return "the folder " + folder + " is not writable";
        default: return folder + " could not be written (" + std::strerror(err) + ")";
    }
}

std::string MakeStoreFolder(const std::string& folder) {
    const std::string parent = std::filesystem::path(folder).parent_path().string();
    std::error_code ec;
    // Its error is not looked at, because mkdir below fails too when the parent is absent, and
    // that failure is reported.
    std::filesystem::create_directories(parent, ec);
    if (::mkdir(folder.c_str(), 0700) == 0) return {};
    // Saved at once, since later calls may overwrite errno.
    const int err = errno;
    // A full disk is told of the folder itself; other failures, such as EACCES, concern the
    // parent, where the new entry would have been made.
    if (err != EEXIST) return StoreWriteFailure(err == ENOSPC || err == EDQUOT ? folder : parent, err);
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0) return StoreWriteFailure(parent, errno);
    if (S_ISLNK(st.st_mode)) return "the folder " + folder + " is a link";
    if (!S_ISDIR(st.st_mode)) return folder + " is a file, not a folder";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return StoreWriteFailure(folder, errno);
    std::string why;
    // The mask 07755 turns 0775 into 0755, taking write permission from group and others. Such a
    // folder is refused only when that change fails.
    if (::fstat(fd, &st) != 0) why = StoreWriteFailure(folder, errno);
    else if (st.st_uid != ::geteuid()) why = "the folder " + folder + " belongs to another user";
    // One an older start made as the user's other files are made.
    else if (OthersMayChange(st) && ::fchmod(fd, st.st_mode & 07755) != 0) why = StoreWriteFailure(folder, errno);
    ::close(fd);
    return why;
}

std::string StoredPathOf(const std::string& path, const FileIdentity& identity) {
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    if (!real) return path;
    FileLook st;
    // The resolved path is kept only when it still leads to the file with this identity; otherwise
    // the path goes back as it was given. Being free of links, it later passes the link test in
    // WhatStandsAt.
    if (!LookAt(AT_FDCWD, real.get(), AT_SYMLINK_NOFOLLOW, st) || !S_ISREG(st.mode) || !SameFile(st.identity, identity))
        return path;
    return real.get();
}

}  // namespace platform
