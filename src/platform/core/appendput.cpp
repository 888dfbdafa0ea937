#include "platform/core/appendput.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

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

// One write unless the system takes less than the whole (a disk filling
// up); done counts what went out.
bool WriteWhole(int fd, std::string_view data, std::size_t& done) {
    std::size_t at = 0;
    while (at < data.size()) {
        const ssize_t n = WriteOnce(fd, data.data() + at, data.size() - at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += static_cast<std::size_t>(n);
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Short records go out gathered, a few writes for many of them; a large one
// goes out as it is, but for the line end before it, so that a record and
// its line end are always one write.
constexpr std::size_t kGatherBytes = 64 * 1024;

bool WritePieces(int fd, const std::string& lineEnd, std::span<const std::string_view> pieces, std::size_t& done) {
    std::string gathered = lineEnd;
    bool lineEndAlone = !lineEnd.empty();
    for (const std::string_view piece : pieces) {
        if (lineEndAlone || gathered.size() + piece.size() <= kGatherBytes) {
            gathered += piece;
            lineEndAlone = false;
            continue;
        }
        if (!WriteWhole(fd, gathered, done)) return false;
        gathered.clear();
        if (piece.size() >= kGatherBytes) {
            if (!WriteWhole(fd, piece, done)) return false;
        } else {
            gathered = piece;
        }
    }
    return WriteWhole(fd, gathered, done);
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

}  // namespace

// Another instance of the program holds the lock only while it writes one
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

bool TakeBack(int fd, off_t before, std::size_t written) {
    struct stat st {};
    if (written == 0) return true;
    if (::fstat(fd, &st) != 0 || st.st_size != before + static_cast<off_t>(written)) return false;
    return ::ftruncate(fd, before) == 0;
}

std::size_t PiecesDone(const PutResult& torn, std::span<const std::string_view> pieces) {
    if (torn.part == kUnknownPart) return pieces.size();
    std::size_t whole = 0, end = 0;
    while (whole < pieces.size() && end + pieces[whole].size() <= torn.part) end += pieces[whole++].size();
    return whole + (torn.part > end ? 1 : 0);
}

bool NotTheFileAsked(OpenRefusal r) {
    return r == OpenRefusal::Link || r == OpenRefusal::Another || r == OpenRefusal::Missing ||
           r == OpenRefusal::Folder || r == OpenRefusal::NotRegular;
}

PutResult PutAtEnd(const std::string& path, std::span<const std::string_view> pieces, int waitMs,
                   const FileIdentity* only, const BeforeWrite& beforeWrite) {
    // Opened as every file is: only a regular file, and never waiting on a
    // named pipe. The mode appends, so each write lands at the end even when
    // another process has written there since.
    const auto open = [&](OpenMode mode) {
        return only ? OpenIdentified(path, mode, *only) : OpenRegular(path, mode, kNoSizeBound);
    };
    bool readable = true;
    RegularFile opened = open(OpenMode::ReadAppend);
    if (!opened && opened.refusal() == OpenRefusal::Denied) {
        readable = false;
        opened = open(OpenMode::Append);
    }
    if (!opened) {
        const OpenRefusal r = opened.refusal();
        if (only && NotTheFileAsked(r)) return {PutOutcome::NotTheFile, 0, {}, r};
        return {r == OpenRefusal::Denied ? PutOutcome::Denied : PutOutcome::Failed};
    }
    const int fd = opened.fd();
    if (!LockForAppend(fd, waitMs)) return {PutOutcome::Locked, 0, opened.identity()};

    struct stat st {};
    if (::fstat(fd, &st) != 0) return {PutOutcome::Failed};
    const off_t before = st.st_size;
    std::string lineEnd;
    if (readable && !LineEndNeeded(fd, before, lineEnd)) return {PutOutcome::Failed};
    if (beforeWrite && !beforeWrite(before, lineEnd)) return {PutOutcome::Failed};

    std::size_t written = 0;
    if (!WritePieces(fd, lineEnd, pieces, written)) {
        // A disk that filled up part-way: the part is this append's own.
        if (TakeBack(fd, before, written)) return {PutOutcome::Failed};
        return {PutOutcome::Torn, written > lineEnd.size() ? written - lineEnd.size() : 0};
    }
    // Closing is the last write: a network file system reports there a
    // record it could not store. A second descriptor keeps the lock (it goes
    // with the last one) while a record so lost is taken back.
    const int held = ::dup(fd);
    if (CloseOnce(opened.release()) != 0) {
        const bool takenBack = held >= 0 && TakeBack(held, before, written);
        if (held >= 0) ::close(held);
        return takenBack ? PutResult{PutOutcome::Failed} : PutResult{PutOutcome::Torn, kUnknownPart};
    }
    if (held >= 0) ::close(held);
    return {PutOutcome::Ok, 0, opened.identity()};
}

}  // namespace platform
