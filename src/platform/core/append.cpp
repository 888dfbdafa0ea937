#include "platform/core/append.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <iterator>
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

// The lock other appends to the same file wait on, waited for at most
// waitMs. Another instance of the program holds it only while it writes one
// record; a file system that keeps no locks is appended to unlocked.
bool LockForAppend(int fd, int waitMs) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(waitMs);
    useconds_t pauseUs = 200;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return true;
        const auto now = Clock::now();
        if (now >= deadline) return false;
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - now).count();
        ::usleep(static_cast<useconds_t>(std::min<long long>(pauseUs, left)));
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
// left, since whose they are can no longer be told. True when nothing of
// the append is left in the file.
bool TakeBack(int fd, off_t before, std::size_t written) {
    struct stat st {};
    if (written == 0) return true;
    if (::fstat(fd, &st) != 0 || st.st_size != before + static_cast<off_t>(written)) return false;
    return ::ftruncate(fd, before) == 0;
}

}  // namespace

AppendWriteFn SetAppendWriteForTests(AppendWriteFn write) { return std::exchange(Platform.appendWrite, std::move(write)); }

AppendCloseFn SetAppendCloseForTests(AppendCloseFn close) { return std::exchange(Platform.appendClose, std::move(close)); }

namespace {

// Torn: failed, and part of the text may be in the file all the same.
enum class Put { Ok, Denied, Failed, Torn, Locked };

// One try at putting text at the file's end, the lock waited for at most
// waitMs.
Put PutAtEnd(const std::string& path, const std::string& text, int waitMs) {
    // Opened as every file is: only a regular file, and never waiting on a
    // named pipe. The mode appends, so each write lands at the end even when
    // another process has written there since.
    bool readable = true;
    RegularFile opened = OpenRegular(path, OpenMode::ReadAppend, kNoSizeBound);
    if (!opened && opened.refusal() == OpenRefusal::Denied) {
        readable = false;
        opened = OpenRegular(path, OpenMode::Append, kNoSizeBound);
    }
    if (!opened) return opened.refusal() == OpenRefusal::Denied ? Put::Denied : Put::Failed;
    const int fd = opened.fd();
    if (!LockForAppend(fd, waitMs)) return Put::Locked;

    struct stat st {};
    if (::fstat(fd, &st) != 0) return Put::Failed;
    const off_t before = st.st_size;
    std::string out;
    if (readable && !LineEndNeeded(fd, before, out)) return Put::Failed;
    out += text;

    std::size_t written = 0;
    if (!WriteWhole(fd, out, written)) {
        // A disk that filled up part-way: the part is this append's own.
        return TakeBack(fd, before, written) ? Put::Failed : Put::Torn;
    }
    // Closing is the last write: a network file system reports there a
    // record it could not store. A second descriptor keeps the lock (it goes
    // with the last one) while a record so lost is taken back.
    const int held = ::dup(fd);
    if (CloseOnce(opened.release()) != 0) {
        const bool takenBack = held >= 0 && TakeBack(held, before, out.size());
        if (held >= 0) ::close(held);
        return takenBack ? Put::Failed : Put::Torn;
    }
    if (held >= 0) ::close(held);
    return Put::Ok;
}

// Keeps text for path behind what was kept before; the first time for a
// file, says that it is in use. False when the program keeps no more.
bool KeepForLater(const std::string& path, const std::string& text) {
    KeptAppends& kept = Platform.kept;
    if (kept.bytes + text.size() > kMaxKeptAppendBytes) {
        RecordFailure(FailureKind::SkippedStatement, "kept appends",
                      path + " is in use by another program, and no more can be kept for it");
        return false;
    }
    kept.text[path] += text;
    kept.bytes += text.size();
    if (kept.told.insert(path).second) {
        if (kept.inUseNotice) {
            kept.inUseNotice(path);
        } else {
            RecordFailure(FailureKind::SkippedStatement, "kept appends", path + " is in use by another program");
        }
    }
    return true;
}

void ForgetKept(std::map<std::string, std::string>::iterator at) {
    Platform.kept.bytes -= at->second.size();
    Platform.kept.text.erase(at);
}

// What was kept for a file, put out in part and not taken back, is not put
// out again: the rest is noted as lost rather than a part written twice.
void ForgetTorn(std::map<std::string, std::string>::iterator at) {
    RecordFailure(FailureKind::SkippedStatement, "kept appends",
                  "records kept for " + at->first + " were cut short by a failed write");
    ForgetKept(at);
}

// Adds what was kept for the file at it.
void AddKept(std::map<std::string, std::string>::iterator at, int waitMs) {
    switch (PutAtEnd(at->first, at->second, waitMs)) {
        case Put::Ok: ForgetKept(at); break;
        case Put::Torn: ForgetTorn(at); break;
        default: break;
    }
}

}  // namespace

AppendResult AppendRecord(const std::string& path, const std::string& text) {
    if (path.empty()) return AppendResult::Failed;
    if (text.empty()) return AppendResult::Ok;
    KeptAppends& kept = Platform.kept;
    const auto waiting = kept.text.find(path);
    const bool behind = waiting != kept.text.end();
    switch (PutAtEnd(path, behind ? waiting->second + text : text, kAppendLockWaitMs)) {
        case Put::Ok:
            if (behind) ForgetKept(waiting);
            return AppendResult::Ok;
        case Put::Denied: return AppendResult::Denied;
        case Put::Failed: return AppendResult::Failed;
        case Put::Torn:
            if (behind) ForgetTorn(waiting);
            return AppendResult::Failed;
        case Put::Locked: break;
    }
    return KeepForLater(path, text) ? AppendResult::Kept : AppendResult::Failed;
}

void RetryKeptAppends() {
    auto& text = Platform.kept.text;
    for (auto it = text.begin(); it != text.end();) {
        const auto next = std::next(it);
        AddKept(it, kAppendLockWaitMs);
        it = next;
    }
}

bool FlushKeptAppends(int waitMs) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(waitMs);
    KeptAppends& kept = Platform.kept;
    // Each file in turn, with whatever time the ones before it left.
    for (auto it = kept.text.begin(); it != kept.text.end();) {
        const auto next = std::next(it);
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        AddKept(it, static_cast<int>(std::max<long long>(0, left)));
        it = next;
    }
    const bool all = kept.text.empty();
    for (const auto& [path, text] : kept.text) {
        const auto lines = std::count(text.begin(), text.end(), '\n');
        const std::string what = std::to_string(lines) + " line(s) kept for " + path +
                                 " could not be added: the file is in use by another program or cannot be written";
        RecordFailure(FailureKind::Shutdown, "kept appends", what);
        std::fprintf(stderr, "Orvalon: %s\n", what.c_str());
    }
    kept.text.clear();
    kept.bytes = 0;
    return all;
}

std::size_t KeptAppendBytes() { return Platform.kept.bytes; }

void SetAppendInUseNotice(std::function<void(const std::string& path)> notice) {
    Platform.kept.inUseNotice = std::move(notice);
}

void DropKeptAppends() {
    KeptAppends& kept = Platform.kept;
    kept.text.clear();
    kept.bytes = 0;
    kept.told.clear();
}

}  // namespace platform
