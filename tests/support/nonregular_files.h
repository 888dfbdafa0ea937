#pragma once
// Special files for the tests that put one where the program expects a
// regular file: a named pipe and a link to /dev/zero. A program that opened
// or read either would wait for ever or fill its memory; the watchdog frees
// a test stuck on the pipe, so that it fails instead of hanging.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

// Makes a named pipe at path (nothing else may stand there).
inline void MakePipe(const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path; }

// Makes path a link to /dev/zero, which reads as an endless run of zeros.
inline void MakeZeroLink(const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }

// While it lives, watches a test that may wait on the pipe: when the test
// has not finished after a generous while, it opens the pipe's other end
// again and again, so that an open or a read waiting on it comes back.
class PipeWatchdog {
public:
    explicit PipeWatchdog(std::string pipe) : pipe_(std::move(pipe)), thread_([this] { Watch(); }) {}
    PipeWatchdog(const PipeWatchdog&) = delete;
    PipeWatchdog& operator=(const PipeWatchdog&) = delete;
    ~PipeWatchdog() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        thread_.join();
        EXPECT_FALSE(fired_.load()) << "the program waited on the named pipe " << pipe_;
    }

private:
    void Watch() {
        std::unique_lock<std::mutex> lock(mutex_);
        if (wake_.wait_for(lock, std::chrono::seconds(30), [this] { return done_; })) return;
        fired_ = true;
        while (!done_) {
            const int fd = ::open(pipe_.c_str(), O_RDWR | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
            wake_.wait_for(lock, std::chrono::milliseconds(50), [this] { return done_; });
        }
    }

    std::string pipe_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::atomic<bool> fired_{false};
    std::thread thread_;
};
