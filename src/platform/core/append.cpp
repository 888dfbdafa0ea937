#include "platform/core/append.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <utility>

#include "platform/core/platform_state.h"
#include "platform/core/safeopen.h"

namespace platform {

namespace {

ssize_t WriteOnce(int fd, const char* data, std::size_t size) {
    const AppendWriteFn& w = Platform.appendWrite;
    return w ? w(fd, data, size) : ::write(fd, data, size);
}

bool WriteWhole(int fd, const char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = WriteOnce(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Where the file's whole records end, and whether the last of them ends in a
// carriage return whose line feed was never written.
struct WholeEnd {
    off_t length = 0;
    bool endsInCr = false;
};

constexpr std::size_t kChunk = 65536;

// Records of one line: the last line end, looked for from the end backwards
// so a long table is not read whole.
bool FindLastLineEnd(int fd, off_t size, WholeEnd& out) {
    std::array<char, kChunk> buf{};
    off_t end = size;
    while (end > 0) {
        const off_t start = end > static_cast<off_t>(kChunk) ? end - static_cast<off_t>(kChunk) : 0;
        const auto len = static_cast<std::size_t>(end - start);
        if (::pread(fd, buf.data(), len, start) != static_cast<ssize_t>(len)) return false;
        for (std::size_t k = len; k > 0; --k) {
            const char c = buf[k - 1];
            if (c == '\n' || c == '\r') {
                out = {start + static_cast<off_t>(k), c == '\r'};
                return true;
            }
        }
        end = start;
    }
    out = {};
    return true;
}

// Records of several lines: the lines counted from the start, a CR LF, a
// lone CR and a lone LF each ending one, as the readers take them.
bool FindLastRecordEnd(int fd, off_t size, int recordLines, WholeEnd& out) {
    std::array<char, kChunk> buf{};
    out = {};
    long long lines = 0;
    bool afterCr = false;
    for (off_t at = 0; at < size;) {
        const auto want = static_cast<std::size_t>(size - at < static_cast<off_t>(kChunk) ? size - at : kChunk);
        const ssize_t got = ::pread(fd, buf.data(), want, at);
        if (got <= 0) return false;
        for (ssize_t k = 0; k < got; ++k) {
            const char c = buf[static_cast<std::size_t>(k)];
            const off_t next = at + k + 1;
            if (c == '\n' && afterCr) {
                // The line feed of a CR LF whose CR ended a record belongs to it.
                if (out.endsInCr && out.length == next - 1) out = {next, false};
                afterCr = false;
                continue;
            }
            afterCr = c == '\r';
            if (c == '\n' || c == '\r') {
                if (++lines % recordLines == 0) out = {next, c == '\r'};
            }
        }
        at += got;
    }
    return true;
}

}  // namespace

AppendWriteFn SetAppendWriteForTests(AppendWriteFn write) { return std::exchange(Platform.appendWrite, std::move(write)); }

AppendResult AppendRecord(const std::string& path, const std::string& text, int recordLines) {
    if (path.empty() || recordLines < 1) return AppendResult::Failed;
    // Opened as every file is: only a regular file, and never waiting on a
    // named pipe.
    bool readable = true;
    RegularFile opened = OpenRegular(path, OpenMode::ReadAppend, kNoSizeBound);
    if (!opened && opened.refusal() == OpenRefusal::Denied) {
        // A file its owner may write but not read: appended to without the
        // look at its end.
        readable = false;
        opened = OpenRegular(path, OpenMode::Append, kNoSizeBound);
    }
    if (!opened) return opened.refusal() == OpenRefusal::Denied ? AppendResult::Denied : AppendResult::Failed;
    const int fd = opened.release();
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return AppendResult::Failed;
    }

    WholeEnd whole{st.st_size, false};
    if (readable && st.st_size > 0) {
        const bool found = recordLines == 1 ? FindLastLineEnd(fd, st.st_size, whole)
                                            : FindLastRecordEnd(fd, st.st_size, recordLines, whole);
        if (!found) {
            ::close(fd);
            return AppendResult::Failed;
        }
    }
    // What a crash or a full disk left after the last whole record goes, so
    // the new record starts on a line of its own.
    if (whole.length < st.st_size && ::ftruncate(fd, whole.length) != 0) {
        ::close(fd);
        return AppendResult::Failed;
    }
    const off_t before = whole.length;
    // A line end cut between its CR and LF is finished rather than cut.
    const bool ok = (!whole.endsInCr || WriteWhole(fd, "\n", 1)) && WriteWhole(fd, text.data(), text.size());
    if (!ok) {
        // Nothing more can be done when this fails; the failure is reported.
        (void)::ftruncate(fd, before);
        ::close(fd);
        return AppendResult::Failed;
    }
    if (::close(fd) != 0) {
        (void)::truncate(path.c_str(), before);
        return AppendResult::Failed;
    }
    return AppendResult::Ok;
}

}  // namespace platform
