#include "platform/core/append.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <utility>

#include "platform/core/errorrecord.h"
#include "platform/core/platform_state.h"
#include "platform/core/safeopen.h"

namespace platform {

namespace {

ssize_t WriteOnce(int fd, const char* data, std::size_t size) {
    const AppendWriteFn& w = Platform.appendWrite;
    return w ? w(fd, data, size) : ::write(fd, data, size);
}

int CloseOnce(int fd) {
    const AppendCloseFn& c = Platform.appendClose;
    return c ? c(fd) : ::close(fd);
}

// One write in all unless the system takes less than the whole (a disk
// filling up); how much went out comes back in done.
bool WriteWhole(int fd, const std::string& data, std::size_t& done) {
    done = 0;
    while (done < data.size()) {
        const ssize_t n = WriteOnce(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The lock other appends to the same file wait on. Another process holds it
// only while it writes one record, so a lock still held after a while belongs
// to a process that is stuck; the append then fails rather than stall the
// run. A file system that keeps no locks is appended to unlocked.
bool LockForAppend(int fd) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(kAppendLockWaitMs);
    useconds_t pauseUs = 500;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return true;
        if (Clock::now() >= deadline) return false;
        ::usleep(pauseUs);
        pauseUs = std::min<useconds_t>(pauseUs * 2, 20000);
    }
}

// What must come before a record so that it starts on a line of its own:
// nothing after a line feed, the line feed of a CR LF cut after its CR, and
// a whole CR LF after anything else. False when the end cannot be read.
bool LineEndNeeded(int fd, off_t size, std::string& prefix) {
    prefix.clear();
    if (size == 0) return true;
    char last = 0;
    ssize_t got;
    do {
        got = ::pread(fd, &last, 1, size - 1);
    } while (got < 0 && errno == EINTR);
    if (got != 1) return false;
    if (last == '\r') prefix = "\n";
    else if (last != '\n') prefix = "\r\n";
    return true;
}

// Takes back what this append put out, and only that: when anything else
// has reached the file since (a writer that takes no lock), the bytes are
// left, since whose they are can no longer be told.
void TakeBack(int fd, off_t before, std::size_t written) {
    struct stat st {};
    if (written == 0 || ::fstat(fd, &st) != 0) return;
    if (st.st_size == before + static_cast<off_t>(written)) (void)::ftruncate(fd, before);
}

}  // namespace

AppendWriteFn SetAppendWriteForTests(AppendWriteFn write) { return std::exchange(Platform.appendWrite, std::move(write)); }

AppendCloseFn SetAppendCloseForTests(AppendCloseFn close) { return std::exchange(Platform.appendClose, std::move(close)); }

AppendResult AppendRecord(const std::string& path, const std::string& text) {
    if (path.empty()) return AppendResult::Failed;
    if (text.empty()) return AppendResult::Ok;
    // Opened as every file is: only a regular file, and never waiting on a
    // named pipe. The mode appends, so each write lands at the end even when
    // another process has written there since.
    bool readable = true;
    RegularFile opened = OpenRegular(path, OpenMode::ReadAppend, kNoSizeBound);
    if (!opened && opened.refusal() == OpenRefusal::Denied) {
        readable = false;
        opened = OpenRegular(path, OpenMode::Append, kNoSizeBound);
    }
    if (!opened) return opened.refusal() == OpenRefusal::Denied ? AppendResult::Denied : AppendResult::Failed;
    const int fd = opened.fd();
    if (!LockForAppend(fd)) {
        // Only the record can say why: the callers learn that it failed.
        RecordFailureHere(FailureKind::SkippedStatement, "an append found the file locked by another process");
        return AppendResult::Failed;
    }

    struct stat st {};
    if (::fstat(fd, &st) != 0) return AppendResult::Failed;
    const off_t before = st.st_size;
    std::string out;
    if (readable && !LineEndNeeded(fd, before, out)) return AppendResult::Failed;
    out += text;

    std::size_t written = 0;
    if (!WriteWhole(fd, out, written)) {
        // A disk that filled up part-way: the part is this append's own.
        TakeBack(fd, before, written);
        return AppendResult::Failed;
    }
    // Closing is the last write: a network file system reports there a
    // record it could not store. A second descriptor keeps the lock (it goes
    // with the last one) while a record so lost is taken back.
    const int held = ::dup(fd);
    if (CloseOnce(opened.release()) != 0) {
        if (held >= 0) {
            TakeBack(held, before, out.size());
            ::close(held);
        }
        return AppendResult::Failed;
    }
    if (held >= 0) ::close(held);
    return AppendResult::Ok;
}

}  // namespace platform
