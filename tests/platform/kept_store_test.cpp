// What the program's end cannot add to a file another program holds is not
// lost: it waits on disk, a later start tells of it once and adds it before
// anything that start appends to the file, and no line is added twice, even
// by a start killed half-way. Each run is this process: its end is
// FlushKeptAppends and forgetting what it kept, its start ClaimStoredAppends.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/append.h"
#include "platform/core/keptstore.h"
#include "platform/core/textfile.h"
#include "support/file_bytes.h"
#include "support/killed_child.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::AppendRecord;
using platform::AppendResult;

class KeptStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::DropKeptAppends();
        dir_ = folder_.Make("kept");
        log_ = (dir_ / "collisions.dat").string();
    }
    void TearDown() override {
        platform::SetAppendWriteForTests({});
        platform::DropKeptAppends();
    }
    // Another program's lock on the file, until the descriptor is closed.
    static int Hold(const std::string& path) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT, 0644);
        EXPECT_EQ(::flock(fd, LOCK_EX), 0);
        return fd;
    }
    static void EndRun() {
        platform::FlushKeptAppends(0);
        platform::DropKeptAppends();
    }
    // A run that keeps the records for the held file and ends with it held.
    void RunEndingHeld(const std::vector<std::string>& records) {
        const int holder = Hold(log_);
        for (const std::string& r : records) EXPECT_EQ(AppendRecord(log_, r), AppendResult::Kept);
        EXPECT_FALSE(platform::FlushKeptAppends(0));
        platform::DropKeptAppends();
        ::close(holder);
    }
    // The names in the store folder, notes and hidden files included.
    std::vector<std::string> StoreFolderNames() const {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(platform::KeptStoreFolder(), ec))
            names.push_back(e.path().filename().string());
        return names;
    }
    static void RetryUntilAdded() {
        for (int k = 0; k < 100 && platform::KeptAppendBytes() > 0; ++k) platform::RetryKeptAppends();
    }
    // The store folder as the program makes it, for the user alone, whatever
    // the umask.
    static void MakeStoreFolder() { ASSERT_EQ(::mkdir(platform::KeptStoreFolder().c_str(), 0700), 0); }

    TempProgramFolder folder_;
    fs::path dir_;
    std::string log_;
};

TEST_F(KeptStoreTest, WhatTheEndCannotAddWaitsForTheNextStartAndGoesFirst) {
    platform::WriteFileAtomic(log_, "first\r\n");
    int holder = Hold(log_);
    EXPECT_EQ(AppendRecord(log_, "a\r\n"), AppendResult::Kept);
    EXPECT_EQ(AppendRecord(log_, "b\r\n"), AppendResult::Kept);
    EXPECT_FALSE(platform::FlushKeptAppends(0));
    platform::DropKeptAppends();
    EXPECT_EQ(FileBytes(log_), "first\r\n");
    EXPECT_EQ(platform::KeptAppendText(log_), "a\r\nb\r\n") << "read from the store";

    // The next start, the file still held: told which file, why and where
    // its records wait, once in the run.
    EXPECT_EQ(platform::ClaimStoredAppends(), "");
    const std::vector<platform::StoredNotice> told = platform::StoredAppendsToTell();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].target, log_);
    EXPECT_EQ(told[0].store.rfind(platform::KeptStoreFolder() + "/", 0), 0u) << told[0].store;
    EXPECT_TRUE(fs::exists(told[0].store));
    EXPECT_EQ(platform::StoredAppendsMessage(told),
              log_ + " is in use by another program: the lines Orvalon kept for it are not added yet.\nThey wait in " +
                  told[0].store + ", and are added as soon as the file can take them.");
    platform::MarkStoredAppendsTold(told);
    EXPECT_TRUE(platform::StoredAppendsToTell().empty()) << "told once in a run";
    EXPECT_EQ(platform::KeptAppendBytes(), 6u);

    // This start's own line goes behind them.
    EXPECT_EQ(AppendRecord(log_, "c\r\n"), AppendResult::Kept);
    platform::RetryKeptAppends();
    EXPECT_EQ(FileBytes(log_), "first\r\n");
    EXPECT_EQ(platform::KeptAppendText(log_), "a\r\nb\r\nc\r\n");

    // It ends with the file still held: a later start tells of both stores
    // again, and adds both runs' lines, in order.
    EndRun();
    EXPECT_EQ(platform::ClaimStoredAppends(), "");
    const std::vector<platform::StoredNotice> toldAgain = platform::StoredAppendsToTell();
    ASSERT_EQ(toldAgain.size(), 2u);
    EXPECT_EQ(toldAgain[0].store, told[0].store);
    EXPECT_NE(toldAgain[1].store, told[0].store);
    EXPECT_EQ(AppendRecord(log_, "d\r\n"), AppendResult::Kept);
    ::close(holder);
    RetryUntilAdded();
    EXPECT_EQ(FileBytes(log_), "first\r\na\r\nb\r\nc\r\nd\r\n");
    EXPECT_EQ(StoreFolderNames(), std::vector<std::string>{}) << "every store and note is gone";

    EndRun();
    EXPECT_EQ(platform::ClaimStoredAppends(), "");
    EXPECT_TRUE(platform::StoredAppendsToTell().empty());
    holder = Hold(log_);
    EXPECT_EQ(AppendRecord(log_, "e\r\n"), AppendResult::Kept) << "held again: kept as before";
    ::close(holder);
}

// A start killed while it adds a store's lines, at each step of the append:
// the next start adds each line once, in order; part of one with nothing
// after it is taken back, and part of one that another program's line
// followed stays and is not written again.
TEST_F(KeptStoreTest, AStartKilledWhileItAddsNeverAddsALineTwice) {
    struct Case {
        const char* name;
        const char* before;        // the file when the store was written
        std::size_t written;       // bytes the killed start put out (npos: all)
        const char* otherAfterKill;  // another program's line after the kill
        const char* after;
    };
    constexpr std::size_t kAll = static_cast<std::size_t>(-1);
    const Case cases[] = {
        {"before writing", "first\r\n", 0, "", "first\r\naaa\r\nbbb\r\nccc\r\n"},
        {"half-way", "first\r\n", 7, "", "first\r\naaa\r\nbbb\r\nccc\r\n"},
        {"after a whole line", "first\r\n", 5, "", "first\r\naaa\r\nbbb\r\nccc\r\n"},
        {"after writing", "first\r\n", kAll, "", "first\r\naaa\r\nbbb\r\nccc\r\n"},
        {"after writing, no line end before", "first", kAll, "", "first\r\naaa\r\nbbb\r\nccc\r\n"},
        {"half-way, no line end before", "first", 6, "", "first\r\naaa\r\nbbb\r\nccc\r\n"},
        {"in the line end before", "first", 1, "", "first\r\naaa\r\nbbb\r\nccc\r\n"},
        {"half-way, a line after", "first\r\n", 7, "other\r\n", "first\r\naaa\r\nbbother\r\nccc\r\n"},
        {"before writing, a line after", "first\r\n", 0, "other\r\n", "first\r\nother\r\naaa\r\nbbb\r\nccc\r\n"},
        {"after writing, a line after", "first\r\n", kAll, "other\r\n", "first\r\naaa\r\nbbb\r\nccc\r\nother\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::DropKeptAppends();
        fs::remove_all(platform::KeptStoreFolder());
        platform::WriteFileAtomic(log_, c.before);
        RunEndingHeld({"aaa\r\n", "bbb\r\n", "ccc\r\n"});

        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            platform::ClaimStoredAppends();
            const std::size_t written = c.written;
            platform::SetAppendWriteForTests([written](int fd, const void* data, std::size_t size) -> ssize_t {
                if (written > 0) (void)!::write(fd, data, std::min(size, written));
                ::_exit(0);
            });
            // A retry that a busy machine holds past its time writes
            // nothing; the next one does.
            for (int k = 0; k < 200; ++k) {
                platform::RetryKeptAppends();
                ::usleep(1000);
            }
            ::_exit(3);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the start was not cut off while it wrote (wait status " << status << ")";
        if (*c.otherAfterKill) {
            const int fd = ::open(log_.c_str(), O_WRONLY | O_APPEND);
            (void)!::write(fd, c.otherAfterKill, std::char_traits<char>::length(c.otherAfterKill));
            ::close(fd);
        }

        EXPECT_EQ(platform::ClaimStoredAppends(), "");
        RetryUntilAdded();
        EXPECT_EQ(FileBytes(log_), c.after);
        EXPECT_EQ(StoreFolderNames(), std::vector<std::string>{});
    }
}

// Starts killed at random moments while they add a store of many lines in
// small, slow writes (so most kills land inside an append, the others
// while a start settles or notes); each next start goes on. At the end
// every line is in the file once, in order, and nothing else is.
TEST_F(KeptStoreTest, StartsKilledAtRandomAddEachLineOnce) {
    std::vector<std::string> lines;
    std::string all;
    for (int k = 0; k < 400; ++k) {
        lines.push_back("line " + std::to_string(k) + " " + std::string(200 + k % 50, 'x') + "\r\n");
        all += lines.back();
    }
    platform::WriteFileAtomic(log_, "first\r\n");
    RunEndingHeld(lines);
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> delayUs(0, 30000);
    for (int kill = 0; kill < 25 && !StoreFolderNames().empty(); ++kill) {
        SCOPED_TRACE(kill);
        ASSERT_TRUE(testsupport::KillPartWay(
            [] {
                platform::SetAppendWriteForTests([](int fd, const void* data, std::size_t size) {
                    ::usleep(20);
                    return ::write(fd, data, std::min<std::size_t>(size, 97));
                });
                platform::ClaimStoredAppends();
            },
            [] {
                do {
                    platform::RetryKeptAppends();
                } while (platform::KeptAppendBytes() > 0);
            },
            static_cast<useconds_t>(delayUs(rng))));
    }
    EXPECT_EQ(platform::ClaimStoredAppends(), "");
    RetryUntilAdded();
    EXPECT_EQ(FileBytes(log_), "first\r\n" + all);
}

// A store another running instance has taken up is its own to add: this
// start leaves it alone, and tells nothing of it.
TEST_F(KeptStoreTest, AStoreAnotherInstanceTookUpIsLeftToIt) {
    platform::WriteFileAtomic(log_, "");
    RunEndingHeld({"aaa\r\n"});
    int go[2], taken[2];
    ASSERT_EQ(::pipe(go), 0);
    ASSERT_EQ(::pipe(taken), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        platform::ClaimStoredAppends();
        (void)!::write(taken[1], "t", 1);
        char g = 0;
        (void)!::read(go[0], &g, 1);
        for (int k = 0; k < 100 && platform::KeptAppendBytes() > 0; ++k) platform::RetryKeptAppends();
        ::_exit(0);
    }
    char t = 0;
    ASSERT_EQ(::read(taken[0], &t, 1), 1);
    EXPECT_EQ(platform::ClaimStoredAppends(), "");
    EXPECT_TRUE(platform::StoredAppendsToTell().empty());
    EXPECT_EQ(platform::KeptAppendBytes(), 0u);
    EXPECT_EQ(AppendRecord(log_, "own\r\n"), AppendResult::Ok);
    (void)!::write(go[1], "g", 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    for (int fd : {go[0], go[1], taken[0], taken[1]}) ::close(fd);
    platform::RetryKeptAppends();
    EXPECT_EQ(FileBytes(log_), "own\r\naaa\r\n");
}

// A store that cannot be read (damaged by hand) stays as it is, is not added
// from, and is reported.
TEST_F(KeptStoreTest, ADamagedStoreIsReportedAndLeft) {
    MakeStoreFolder();
    const std::string store = platform::KeptStoreFolder() + "/20240101-000000-000000000-1.kept";
    const std::string damaged = "Orvalon kept records 1\nfile 3\n/x\nrecord 99\nabc\n";
    platform::WriteFileAtomic(store, damaged);
    const std::string why = platform::ClaimStoredAppends();
    EXPECT_NE(why.find(store), std::string::npos) << why;
    EXPECT_EQ(FileBytes(store), damaged);
    EXPECT_TRUE(platform::StoredAppendsToTell().empty());
}

// A note left over by a store whose records were all added: reading what
// waits (as the class dialog does) changes nothing on disk; the start's
// taking up of the stores removes it.
TEST_F(KeptStoreTest, OnlyTheStartTidiesALeftOverNote) {
    MakeStoreFolder();
    const std::string note = platform::KeptStoreFolder() + "/20240101-000000-000000000-1.progress";
    platform::WriteFileAtomic(note, "Orvalon kept progress 1\n0 1 1\n");
    platform::WriteFileAtomic(log_, "first\r\n");
    EXPECT_EQ(platform::KeptAppendText(log_), "");
    EXPECT_TRUE(fs::exists(note)) << "a read removed it";
    EXPECT_EQ(platform::ClaimStoredAppends(), "");
    EXPECT_FALSE(fs::exists(note));
}

}  // namespace
