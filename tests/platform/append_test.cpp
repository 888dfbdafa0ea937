// Appends put whole records or nothing: a failed write is cut back, and what
// a crash left after the last whole record is cut away by the next append.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/core/append.h"
#include "platform/core/textfile.h"
#include "support/bound_by_permissions.h"
#include "support/full_disk.h"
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

// What the file holds before an append, and what it holds after, for records
// of one line and of three.
TEST_F(AppendRecordTest, WhatFollowsTheLastWholeRecordIsCutAway) {
    struct Case {
        const char* before;
        int recordLines;
        const char* after;  // once "new\r\n" (or three lines) is appended
    };
    const Case cases[] = {
        {"", 1, "N\r\n"},
        {"a\r\nb\r\n", 1, "a\r\nb\r\nN\r\n"},
        {"a\r\nbro", 1, "a\r\nN\r\n"},                // a row cut short
        {"a\r\nb\r", 1, "a\r\nb\r\nN\r\n"},           // only the line feed missing
        {"half a row", 1, "N\r\n"},                   // nothing whole at all
        {"a\nb\n", 1, "a\nb\nN\r\n"},                 // line feeds alone end lines too
        {"a\rb\rc", 1, "a\rb\r\nN\r\n"},              // so do carriage returns alone
        {"1\r\n2\r\n3\r\n", 3, "1\r\n2\r\n3\r\nN\r\nN\r\nN\r\n"},
        {"1\r\n2\r\n3\r\n4\r\n5", 3, "1\r\n2\r\n3\r\nN\r\nN\r\nN\r\n"},  // two lines and a part
        {"1\r\n2\r\n3\r\n4\r\n5\r\n", 3, "1\r\n2\r\n3\r\nN\r\nN\r\nN\r\n"},
        {"1\r\n2\r\n3\r", 3, "1\r\n2\r\n3\r\nN\r\nN\r\nN\r\n"},
        {"1\n2\r3\r\n4", 3, "1\n2\r3\r\nN\r\nN\r\nN\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " / " + std::to_string(c.recordLines));
        const std::string p = PathOf("t.txt");
        Put(p, c.before);
        std::string record;
        for (int k = 0; k < c.recordLines; ++k) record += "N\r\n";
        EXPECT_EQ(AppendRecord(p, record, c.recordLines), AppendResult::Ok);
        EXPECT_EQ(Read(p), c.after);
    }
    // A line end far from a cut-short row of a long table is found.
    const std::string p = PathOf("long.txt");
    const std::string row(200000, 'r');
    Put(p, row + "\r\n" + row);
    EXPECT_EQ(AppendRecord(p, "N\r\n"), AppendResult::Ok);
    EXPECT_EQ(Read(p), row + "\r\nN\r\n");
}

// A write cut short, by a full disk or by the file-size limit, leaves the
// file as it was; the next append after room is made reads on correctly.
TEST_F(AppendRecordTest, AWriteCutShortIsCutBack) {
    const std::string p = PathOf("t.txt");
    ASSERT_EQ(AppendRecord(p, "first\r\n"), AppendResult::Ok);
    for (const std::size_t room : {0u, 1u, 9u, 26u}) {
        SCOPED_TRACE(room);
        const testsupport::FullDisk disk(room);
        EXPECT_EQ(AppendRecord(p, "a much longer second line\r\n"), AppendResult::Failed);
        EXPECT_EQ(Read(p), "first\r\n");
    }
    {
        // A crash left part of a line; the full disk then cuts the next one.
        Put(p, "first\r\nsec");
        const testsupport::FullDisk disk(3);
        EXPECT_EQ(AppendRecord(p, "second\r\n"), AppendResult::Failed);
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

    EXPECT_EQ(AppendRecord(p, "second\r\n"), AppendResult::Ok);
    EXPECT_EQ(Read(p), "first\r\nsecond\r\n");
}

// Rows of about 52 KB, each telling its own number and length, so a row glued
// onto a cut one or cut itself is seen.
std::string Row(int n) {
    const std::string head = std::to_string(n) + "|";
    const std::size_t size = 52000 + static_cast<std::size_t>(n % 997);
    return head + std::string(size, static_cast<char>('a' + n % 26)) + "|" + std::to_string(n) + "\r\n";
}

// The rows of text; a row that is not one of Row()'s whole fails the test.
// The text after the last line end must be the start of a row.
std::vector<int> WholeRows(const std::string& text, bool mayEndCut) {
    std::vector<int> rows;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos) {
            const std::string tail = text.substr(at);
            EXPECT_TRUE(mayEndCut) << "a cut row at the end";
            const int n = std::atoi(tail.c_str());
            EXPECT_EQ(Row(n).compare(0, tail.size(), tail), 0) << "the cut row is not the start of row " << n;
            break;
        }
        const std::string line = text.substr(at, end + 2 - at);
        const int n = std::atoi(line.c_str());
        EXPECT_EQ(line, Row(n)) << "row " << rows.size() + 1 << " is not whole";
        if (line != Row(n)) break;
        rows.push_back(n);
        at = end + 2;
    }
    return rows;
}

// A process killed at random moments while it appends large rows never
// leaves anything but whole rows once the next append has come: 60 kills,
// half of them while the rows go out in small writes (so most kills land
// inside a row whatever the machine's speed).
TEST_F(AppendRecordTest, KilledMidAppendLeavesOnlyWholeRows) {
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
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (smallWrites) {
                platform::SetAppendWriteForTests([](int fd, const void* data, std::size_t size) {
                    return ::write(fd, data, size < 4096 ? size : 4096);
                });
            }
            for (const std::string& row : rows) (void)AppendRecord(p, row);
            ::_exit(0);
        }
        ::usleep(static_cast<useconds_t>(delayUs(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);

        const std::vector<int> before = WholeRows(Read(p), true);
        ASSERT_EQ(AppendRecord(p, Row(next)), AppendResult::Ok);
        std::vector<int> after = WholeRows(Read(p), false);
        ASSERT_EQ(after.size(), before.size() + 1);
        EXPECT_EQ(after.back(), next);
        after.pop_back();
        EXPECT_EQ(after, before);
        ++next;
        if (Read(p).size() > 4000000) fs::remove(p);  // keeps the test's files small
    }
}
