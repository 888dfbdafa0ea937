// Appends put whole records or nothing of their own, and never take away a
// byte they did not write: a file without a final line end gets one before
// the record, a failed write takes back only its own part, and appends from
// two processes at once keep every record whole.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <random>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/append.h"
#include "platform/core/errorrecord.h"
#include "platform/core/keptstore.h"
#include "platform/core/textfile.h"
#include "support/bound_by_permissions.h"
#include "support/full_disk.h"
#include "support/killed_child.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using platform::AppendRecord;
using platform::AppendResult;

class AppendRecordTest : public ::testing::Test {
protected:
    void SetUp() override { dir_ = folder_.Make("append"); }
    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
    static std::string Read(const std::string& path) {
        std::string bytes;
        platform::ReadFileBytes(path, bytes);
        return bytes;
    }
    static void Put(const std::string& path, const std::string& bytes) {
        ASSERT_TRUE(platform::WriteFileAtomic(path, bytes));
    }
    TempProgramFolder folder_;
    fs::path dir_;
};

TEST_F(AppendRecordTest, AppendsAndTellsDeniedFromOtherFailures) {
    const std::string p = PathOf("t.txt");
    EXPECT_EQ(AppendRecord(p, "a\r\n"), AppendResult::Ok);
    EXPECT_EQ(AppendRecord(p, "b\r\n"), AppendResult::Ok);
    EXPECT_EQ(Read(p), "a\r\nb\r\n");
    EXPECT_EQ(AppendRecord(PathOf("no/such/t.txt"), "x\r\n"), AppendResult::Failed);
    fs::create_directory(PathOf("sub"));
    EXPECT_EQ(AppendRecord(PathOf("sub"), "x\r\n"), AppendResult::Failed);
    EXPECT_EQ(AppendRecord("", "x\r\n"), AppendResult::Failed);

    ::chmod(p.c_str(), 0444);
    {
        const testsupport::BoundByPermissions bound;
        EXPECT_EQ(AppendRecord(p, "c\r\n"), AppendResult::Denied);
    }
    ::chmod(p.c_str(), 0644);
    EXPECT_EQ(Read(p), "a\r\nb\r\n");

    // A file its owner may write but not read is still appended to.
    ::chmod(p.c_str(), 0200);
    {
        const testsupport::BoundByPermissions bound;
        EXPECT_EQ(AppendRecord(p, "c\r\n"), AppendResult::Ok);
    }
    ::chmod(p.c_str(), 0644);
    EXPECT_EQ(Read(p), "a\r\nb\r\nc\r\n");
}

// A named pipe is refused at once, whether or not anything reads it, and
// nothing is written into it.
TEST_F(AppendRecordTest, ANamedPipeIsRefusedWithoutWaiting) {
    const std::string pipe = PathOf("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    EXPECT_EQ(AppendRecord(pipe, "x\r\n"), AppendResult::Failed);
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(AppendRecord(pipe, "x\r\n"), AppendResult::Failed);
    char c = 0;
    EXPECT_LE(::read(reader, &c, 1), 0);
    ::close(reader);
    EXPECT_EQ(AppendRecord("/dev/null", "x\r\n"), AppendResult::Failed);
}

// What the file holds before an append, and what it holds after: every byte
// stays, and the record starts on a line of its own.
TEST_F(AppendRecordTest, EveryByteStaysAndTheRecordStartsALineOfItsOwn) {
    struct Case {
        const char* before;
        const char* record;
        const char* after;
    };
    const Case cases[] = {
        {"", "N\r\n", "N\r\n"},
        {"a\r\nb\r\n", "N\r\n", "a\r\nb\r\nN\r\n"},
        {"a\r\nbro", "N\r\n", "a\r\nbro\r\nN\r\n"},        // a row a crash cut short
        {"a\r\nb\r", "N\r\n", "a\r\nb\r\nN\r\n"},         // only the line feed missing
        {"my own last line", "N\r\n", "my own last line\r\nN\r\n"},
        {"a\nb\n", "N\r\n", "a\nb\nN\r\n"},                  // line feeds alone end lines too
        {"a\rb\rc", "N\r\n", "a\rb\rc\r\nN\r\n"},
        {"1\r\n2\r\n3\r\n4\r\n5", "N\r\nN\r\nN\r\n", "1\r\n2\r\n3\r\n4\r\n5\r\nN\r\nN\r\nN\r\n"},
        {"x", "", "x"},  // nothing to append adds nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        const std::string p = PathOf("t.txt");
        Put(p, c.before);
        EXPECT_EQ(AppendRecord(p, c.record), AppendResult::Ok);
        EXPECT_EQ(Read(p), c.after);
    }
}

// A large file without a final line end (sparse, so the test stays small on
// disk) keeps its every byte.
TEST_F(AppendRecordTest, AGigabyteWithoutALineEndKeepsItsLength) {
    const std::string p = PathOf("big.txt");
    constexpr off_t kSize = off_t{1} << 30;
    {
        const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, "x", 1, kSize - 1), 1);
        ::close(fd);
    }
    ASSERT_EQ(AppendRecord(p, "N\r\n"), AppendResult::Ok);
    EXPECT_EQ(fs::file_size(p), static_cast<std::uintmax_t>(kSize) + 5);
    const int fd = ::open(p.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    char tail[6] = {};
    EXPECT_EQ(::pread(fd, tail, 6, kSize - 1), 6);
    ::close(fd);
    EXPECT_EQ(std::string(tail, 6), "x\r\nN\r\n");
}

// A write cut short, by a full disk or by the file-size limit, takes back
// what it wrote and nothing more; the next append after room is made reads
// on correctly.
TEST_F(AppendRecordTest, AWriteCutShortTakesBackOnlyItsOwnPart) {
    const std::string p = PathOf("t.txt");
    ASSERT_EQ(AppendRecord(p, "first\r\n"), AppendResult::Ok);
    for (const std::size_t room : {0u, 1u, 9u, 26u}) {
        SCOPED_TRACE(room);
        const testsupport::FullDisk disk(room);
        EXPECT_EQ(AppendRecord(p, "a much longer second line\r\n"), AppendResult::Failed);
        EXPECT_EQ(Read(p), "first\r\n");
    }

    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = old;
    tight.rlim_cur = 12;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    const AppendResult r = AppendRecord(p, "a much longer second line\r\n");
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(r, AppendResult::Failed);
    EXPECT_EQ(Read(p), "first\r\n");

    {
        // A crash left part of a line; the disk then fills in the next
        // append, whose line end before the record is its own too.
        Put(p, "first\r\nsec");
        const testsupport::FullDisk disk(3);
        EXPECT_EQ(AppendRecord(p, "second\r\n"), AppendResult::Failed);
        EXPECT_EQ(Read(p), "first\r\nsec");
    }
    EXPECT_EQ(AppendRecord(p, "second\r\n"), AppendResult::Ok);
    EXPECT_EQ(Read(p), "first\r\nsec\r\nsecond\r\n");
}

// A writer that takes no lock adds to the file while the disk fills in the
// middle of an append: nothing is taken back then, since the bytes after the
// old end are no longer this append's alone.
TEST_F(AppendRecordTest, AFailedWriteLeavesBytesAnotherWriterAdded) {
    const std::string p = PathOf("t.txt");
    Put(p, "first\r\n");
    int calls = 0;
    const auto old = platform::SetAppendWriteForTests([&](int fd, const void* data, std::size_t size) -> ssize_t {
        if (++calls == 1) return ::write(fd, data, size < 4 ? size : 4);
        const int other = ::open(p.c_str(), O_WRONLY | O_APPEND);
        if (other >= 0) {
            (void)!::write(other, "other\r\n", 7);
            ::close(other);
        }
        errno = ENOSPC;
        return -1;
    });
    EXPECT_EQ(AppendRecord(p, "second\r\n"), AppendResult::Failed);
    platform::SetAppendWriteForTests(old);
    EXPECT_EQ(Read(p), "first\r\nsecoother\r\n");
}

// Rows of about 52 KB, each telling its own number and length, so a row glued
// onto a cut one or cut itself is seen.
std::string Row(int n) {
    const std::string head = std::to_string(n) + "|";
    const std::size_t size = 52000 + static_cast<std::size_t>(n % 997);
    return head + std::string(size, static_cast<char>('a' + n % 26)) + "|" + std::to_string(n) + "\r\n";
}

// The whole rows of text; any other line must be the start of a row, cut
// by a kill, or the test fails.
std::vector<int> RowsOf(std::string_view text) {
    std::vector<int> rows;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find("\r\n", at);
        end = end == std::string_view::npos ? text.size() : end + 2;
        const std::string_view line = text.substr(at, end - at);
        const int n = std::atoi(std::string(line.substr(0, 12)).c_str());
        const std::string row = Row(n);
        if (line == row) {
            rows.push_back(n);
        } else {
            const std::string_view part = line.ends_with("\r\n") ? line.substr(0, line.size() - 2) : line;
            EXPECT_TRUE(std::string_view(row).starts_with(part)) << "line at byte " << at << " is no part of row " << n;
        }
        at = end;
    }
    return rows;
}

// A process killed at random moments while it appends large rows leaves at
// most the start of a row, which stays; the next append starts its row on a
// line of its own after it: 60 kills, half of them while the rows go out in
// small writes (so most kills land inside a row whatever the machine's
// speed).
TEST_F(AppendRecordTest, KilledMidAppendKeepsEveryByteAndTheNextRowWhole) {
    const std::string p = PathOf("table.txt");
    std::mt19937 rng(27);
    std::uniform_int_distribution<int> delayUs(0, 4000);
    // Made before the children are, so they only write.
    std::vector<std::string> rows;
    for (int n = 0; n < 64; ++n) rows.push_back(Row(n));
    int next = 1000;
    for (int kill = 0; kill < 60; ++kill) {
        SCOPED_TRACE(kill);
        const bool smallWrites = kill % 2 == 1;
        // The delay counts from the child's first append, not from its start.
        ASSERT_TRUE(testsupport::KillPartWay(
            [smallWrites] {
                if (!smallWrites) return;
                platform::SetAppendWriteForTests([](int fd, const void* data, std::size_t size) {
                    return ::write(fd, data, size < 4096 ? size : 4096);
                });
            },
            [&rows, &p] {
                for (const std::string& row : rows) (void)AppendRecord(p, row);
            },
            static_cast<useconds_t>(delayUs(rng))));

        const std::string before = Read(p);
        ASSERT_EQ(AppendRecord(p, Row(next)), AppendResult::Ok);
        const std::string after = Read(p);
        const bool ended = before.empty() || before.back() == '\n';
        ASSERT_EQ(after, before + (ended ? "" : "\r\n") + Row(next));
        const std::vector<int> whole = RowsOf(after);
        ASSERT_FALSE(whole.empty());
        EXPECT_EQ(whole.back(), next);
        ++next;
        if (after.size() > 4000000) fs::remove(p);  // keeps the test's files small
    }
}

// Two processes append records of one and of three lines, short and long,
// to one file at once, their writes split small so that they would
// interleave if nothing kept them apart: every record is there, whole, in
// each process's order.
TEST_F(AppendRecordTest, TwoProcessesAppendingAtOnceLoseNoRecord) {
    const std::string p = PathOf("collisions.dat");
    Put(p, "a line of the user's own");
    constexpr int kRecords = 600;
    auto record = [](int who, int k) {
        const std::string tag = std::to_string(who) + ":" + std::to_string(k);
        const std::string body(k % 50 == 0 ? 30000 : 20 + k % 13, static_cast<char>('a' + k % 26));
        if (k % 3 == 0) return tag + "|1|" + body + "\r\n" + tag + "|2\r\n" + tag + "|3|" + body + "\r\n";
        return tag + "|0|" + body + "\r\n";
    };
    int startPipe[2];
    ASSERT_EQ(::pipe(startPipe), 0);
    pid_t children[2];
    for (int who = 0; who < 2; ++who) {
        children[who] = ::fork();
        ASSERT_GE(children[who], 0);
        if (children[who] == 0) {
            ::close(startPipe[1]);
            char go = 0;
            (void)!::read(startPipe[0], &go, 1);
            platform::SetAppendWriteForTests([](int fd, const void* data, std::size_t size) {
                return ::write(fd, data, size < 512 ? size : 512);
            });
            int failed = 0;
            for (int k = 0; k < kRecords; ++k) failed += platform::AppendTaken(AppendRecord(p, record(who, k))) ? 0 : 1;
            // What waited for the other's lock lands before the process ends.
            if (!platform::FlushKeptAppends(60000)) ++failed;
            ::_exit(failed == 0 ? 0 : 1);
        }
    }
    ::close(startPipe[0]);
    ::close(startPipe[1]);  // both start at once
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "an append reported a failure";
    }

    const std::string text = Read(p);
    const std::string own = "a line of the user's own\r\n";
    ASSERT_EQ(text.compare(0, own.size(), own), 0);
    int nextOf[2] = {0, 0};
    for (std::size_t at = own.size(); at < text.size();) {
        const int who = text[at] - '0';
        ASSERT_TRUE(who == 0 || who == 1) << "at byte " << at;
        const int k = nextOf[who]++;
        const std::string want = record(who, k);
        ASSERT_EQ(text.compare(at, want.size(), want), 0) << "record " << k << " of process " << who << " at byte " << at;
        at += want.size();
    }
    EXPECT_EQ(nextOf[0], kRecords);
    EXPECT_EQ(nextOf[1], kRecords);
}

// A file system that reports on closing that it could not store the record:
// the append fails and takes back what it put out, the line end it put
// before the record too, and the appends after it go on.
TEST_F(AppendRecordTest, ACloseThatReportsALostWriteTakesTheRecordBack) {
    const std::string p = PathOf("t.txt");
    for (const std::string before : {"first\r\n", "first\r\nsec"}) {
        SCOPED_TRACE(before);
        Put(p, before);
        const auto old = platform::SetAppendCloseForTests([](int fd) {
            ::close(fd);
            errno = EIO;
            return -1;
        });
        EXPECT_EQ(AppendRecord(p, "second\r\n"), AppendResult::Failed);
        platform::SetAppendCloseForTests(old);
        EXPECT_EQ(Read(p), before);
        EXPECT_EQ(AppendRecord(p, "third\r\n"), AppendResult::Ok);
        EXPECT_EQ(Read(p), before + (before.back() == '\n' ? "" : "\r\n") + "third\r\n");
    }
}

// A lock another program holds (anyone who may read the file may hold one)
// keeps the records without writing anything: the file is said to be in use
// once in a run, and the records land in order, each once, at the retries
// after the lock is let go. Behind what waits, an append neither tries the
// lock nor writes. Past the bound on what is kept an append fails, and the
// file is said, once, to be losing records.
TEST_F(AppendRecordTest, ALockHeldByAnotherKeepsTheRecordsUntilItIsLetGo) {
    using platform::AppendNotice;
    platform::DropKeptAppends();
    std::vector<std::pair<AppendNotice, std::string>> told;
    platform::SetAppendNotice([&](AppendNotice what, const std::string& path) { told.emplace_back(what, path); });
    const std::string p = PathOf("collisions.dat");
    const std::string other = PathOf("TimeStepReport.dat");
    Put(p, "first\r\n");
    auto hold = [&p] {
        const int fd = ::open(p.c_str(), O_RDONLY);
        EXPECT_EQ(::flock(fd, LOCK_EX), 0);
        return fd;
    };

    int holder = hold();
    EXPECT_EQ(AppendRecord(p, "second\r\n"), AppendResult::Kept);
    EXPECT_EQ(AppendRecord(p, "third\r\n"), AppendResult::Kept);
    platform::RetryKeptAppends();
    EXPECT_EQ(Read(p), "first\r\n");
    EXPECT_EQ(AppendRecord(other, "free\r\n"), AppendResult::Ok) << "another file is not held up";
    ::close(holder);
    EXPECT_EQ(AppendRecord(p, "fourth\r\n"), AppendResult::Kept);
    EXPECT_EQ(Read(p), "first\r\n") << "the append behind what waits wrote";
    platform::RetryKeptAppends();
    EXPECT_EQ(Read(p), "first\r\nsecond\r\nthird\r\nfourth\r\n");
    EXPECT_EQ(platform::KeptAppendBytes(), 0u);
    EXPECT_EQ(AppendRecord(p, "fifth\r\n"), AppendResult::Ok) << "nothing waits any more";

    holder = hold();
    EXPECT_EQ(AppendRecord(p, "sixth\r\n"), AppendResult::Kept);
    ::close(holder);
    platform::RetryKeptAppends();
    platform::RetryKeptAppends();
    EXPECT_EQ(Read(p), "first\r\nsecond\r\nthird\r\nfourth\r\nfifth\r\nsixth\r\n");
    const std::vector<std::pair<AppendNotice, std::string>> inUse{{AppendNotice::InUse, p}};
    EXPECT_EQ(told, inUse) << "said once in a run";

    holder = hold();
    EXPECT_EQ(AppendRecord(p, std::string(platform::kMaxKeptAppendBytes - 10, 'x')), AppendResult::Kept);
    EXPECT_EQ(AppendRecord(p, "one too many\r\n"), AppendResult::Failed);
    EXPECT_EQ(AppendRecord(p, "two too many\r\n"), AppendResult::Failed);
    EXPECT_EQ(AppendRecord(p, "short\r\n"), AppendResult::Kept) << "what still fits is kept";
    const std::vector<std::pair<AppendNotice, std::string>> full{{AppendNotice::InUse, p}, {AppendNotice::Full, p}};
    EXPECT_EQ(told, full) << "the file losing records is said once";
    ::close(holder);
    platform::DropKeptAppends();
    platform::RetryKeptAppends();
    EXPECT_EQ(Read(p), "first\r\nsecond\r\nthird\r\nfourth\r\nfifth\r\nsixth\r\n");
    platform::SetAppendNotice({});
}

// A retry adds a bounded part of what waits, in whole records and in order,
// so a long wait let go does not hold up a frame; later retries add the rest.
TEST_F(AppendRecordTest, ARetryAddsABoundedPartInWholeRecords) {
    platform::DropKeptAppends();
    const std::string p = PathOf("sol.txt");
    const int holder = ::open(p.c_str(), O_RDONLY | O_CREAT, 0644);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    std::string all;
    for (int k = 0; k < 48; ++k) {
        const std::string row = std::to_string(k) + "|" + std::string(64 * 1024, static_cast<char>('a' + k % 26)) + "\r\n";
        ASSERT_EQ(AppendRecord(p, row), AppendResult::Kept);
        all += row;
    }
    ::close(holder);
    platform::RetryKeptAppends();
    const std::string once = Read(p);
    EXPECT_GT(once.size(), 0u);
    EXPECT_LE(once.size(), platform::kKeptRetryBytes + platform::kKeptChunkBytes);
    EXPECT_EQ(all.compare(0, once.size(), once), 0);
    EXPECT_EQ(once.back(), '\n') << "whole records only";
    for (int retry = 0; retry < 100 && platform::KeptAppendBytes() > 0; ++retry) platform::RetryKeptAppends();
    EXPECT_EQ(Read(p), all);
}

// A kept record whose write is cut short, with another writer's line after
// the part that reached the file, is never written again: not by the retry
// that cut it, nor by a later retry or append. The whole records before it
// are in, and those after it follow. So for this run's records and for
// those an earlier run stored.
TEST_F(AppendRecordTest, AKeptRecordCutShortIsNeverWrittenAgain) {
    struct Case {
        std::size_t part;  // bytes that reach the file before the disk fills
        const char* after;
    };
    const Case cases[] = {
        {7, "first\r\none\r\ntwother\r\nthree\r\nfour\r\n"},   // inside "two": it is not written again
        {5, "first\r\none\r\nother\r\ntwo\r\nthree\r\nfour\r\n"},  // right after "one": nothing was cut
    };
    for (const bool stored : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.part) + (stored ? ", stored" : ""));
            platform::DropKeptAppends();
            const std::string p = PathOf("collisions.dat");
            Put(p, "first\r\n");
            const int holder = ::open(p.c_str(), O_RDONLY);
            ASSERT_EQ(::flock(holder, LOCK_EX), 0);
            for (const char* r : {"one\r\n", "two\r\n", "three\r\n"}) ASSERT_EQ(AppendRecord(p, r), AppendResult::Kept);
            if (stored) {
                platform::FlushKeptAppends(0);
                platform::DropKeptAppends();
                ASSERT_EQ(platform::ClaimStoredAppends(), "");
            }
            ::close(holder);
            int calls = 0;
            const auto old = platform::SetAppendWriteForTests([&](int fd, const void* data, std::size_t size) -> ssize_t {
                if (++calls == 1) return ::write(fd, data, std::min(size, c.part));
                const int otherWriter = ::open(p.c_str(), O_WRONLY | O_APPEND);
                (void)!::write(otherWriter, "other\r\n", 7);
                ::close(otherWriter);
                errno = ENOSPC;
                return -1;
            });
            platform::RetryKeptAppends();
            platform::SetAppendWriteForTests(old);
            platform::RetryKeptAppends();
            EXPECT_TRUE(platform::AppendTaken(AppendRecord(p, "four\r\n")));
            platform::RetryKeptAppends();
            EXPECT_EQ(Read(p), c.after);
            EXPECT_EQ(platform::KeptAppendBytes(), 0u);
        }
    }
}
