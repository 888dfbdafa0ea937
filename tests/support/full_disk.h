#pragma once
// Stands for a disk with little room left, for the appends (and the stores
// of what they kept) only: while the guard lives, their writes put at most
// `room` bytes in all and then fail as a full disk does, so the first
// append that meets it is cut short part-way.
#include <unistd.h>

#include <cerrno>
#include <cstddef>

#include "platform/core/append.h"

namespace testsupport {

class FullDisk {
public:
    explicit FullDisk(std::size_t room) : room_(room) {
        old_ = platform::SetAppendWriteForTests([this](int fd, const void* data, std::size_t size) -> ssize_t {
            ++writes_;
            if (room_ == 0) {
                errno = ENOSPC;
                return -1;
            }
            const std::size_t part = size < room_ ? size : room_;
            const ssize_t n = ::write(fd, data, part);
            if (n > 0) room_ -= static_cast<std::size_t>(n);
            return n;
        });
    }
    ~FullDisk() { platform::SetAppendWriteForTests(old_); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // Writes tried while the disk was full or filling; 0 when no append came.
    int Writes() const { return writes_; }

private:
    std::size_t room_;
    int writes_ = 0;
    platform::AppendWriteFn old_;
};

}  // namespace testsupport
