// Where the records the program's end cannot add are kept: in the program
// folder's store folder, or, when the program folder cannot take the store,
// in the per-user data folder's, from which the next start adds them as it
// does from the program folder. Only when neither takes it are the lines
// lost, and then the end says which file, how many lines and why, writes
// the lines to the error output, and claims nothing stored.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/append.h"
#include "platform/core/errorrecord.h"
#include "platform/core/keptstore.h"
#include "platform/core/progfolder.h"
#include "platform/core/textfile.h"
#include "support/bound_by_permissions.h"
#include "support/file_bytes.h"
#include "support/full_disk.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::AppendRecord;
using platform::AppendResult;

// Stands for a full disk under one folder only: writes to files there fail
// as a full disk's do, others go through.
class FullDiskUnder {
public:
    explicit FullDiskUnder(std::string folder) : folder_(std::move(folder) + "/") {
        old_ = platform::SetAppendWriteForTests([this](int fd, const void* data, std::size_t size) -> ssize_t {
            char path[4096] = {};
            const std::string link = "/proc/self/fd/" + std::to_string(fd);
            if (::readlink(link.c_str(), path, sizeof path - 1) > 0 && std::string(path).starts_with(folder_)) {
                errno = ENOSPC;
                return -1;
            }
            return ::write(fd, data, size);
        });
    }
    ~FullDiskUnder() { platform::SetAppendWriteForTests(old_); }
    FullDiskUnder(const FullDiskUnder&) = delete;
    FullDiskUnder& operator=(const FullDiskUnder&) = delete;

private:
    std::string folder_;
    platform::AppendWriteFn old_;
};

class KeptStoreFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::DropKeptAppends();
        base_ = folder_.Make("folders");
        program_ = base_ / "program";
        data_ = base_ / "data";
        fs::create_directories(program_);
        platform::SetProgramFolder(program_.string());
        platform::SetUserDataFolder(data_.string());
        log_ = (base_ / "collisions.dat").string();
        platform::WriteFileAtomic(log_, "first\r\n");
    }
    void TearDown() override {
        ::chmod(program_.c_str(), 0755);
        ::chmod(data_.c_str(), 0755);
        platform::SetAppendWriteForTests({});
        platform::DropKeptAppends();
        platform::SetUserDataFolder("");
    }
    std::string ProgramStores() const { return (program_ / platform::kKeptStoreFolderName).string(); }
    std::string DataStores() const { return (data_ / platform::kKeptStoreFolderName).string(); }
    // A run that keeps two lines while another program holds the log and
    // ends with it held; what the end tells the user of lines lost.
    std::string RunEndingHeld() {
        const int holder = ::open(log_.c_str(), O_RDONLY);
        EXPECT_EQ(::flock(holder, LOCK_EX), 0);
        EXPECT_EQ(AppendRecord(log_, "a\r\n"), AppendResult::Kept);
        EXPECT_EQ(AppendRecord(log_, "b\r\n"), AppendResult::Kept);
        std::string lost;
        EXPECT_FALSE(platform::FlushKeptAppends(0, &lost));
        platform::DropKeptAppends();
        ::close(holder);
        return lost;
    }
    static std::vector<std::string> StoresIn(const std::string& folder) {
        std::vector<std::string> stores;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(folder, ec))
            if (e.path().extension() == ".kept") stores.push_back(e.path().string());
        return stores;
    }
    static void RetryUntilAdded() {
        for (int k = 0; k < 100 && platform::KeptAppendBytes() > 0; ++k) platform::RetryKeptAppends();
    }
    void InTheWay(const std::string& stores) const { platform::WriteFileAtomic(stores, "mine\n"); }

    TempProgramFolder folder_;
    fs::path base_, program_, data_;
    std::string log_;
};

// Each way the program folder cannot take the store: it goes to the data
// folder, nothing is lost, and the next start finds it there, tells of it
// while the file is held, and adds its lines first once it is free.
TEST_F(KeptStoreFolderTest, WhatTheProgramFolderCannotTakeWaitsInTheDataFolder) {
    struct Case {
        const char* name;
        std::function<void()> block;  // made before the end
    };
    const Case cases[] = {
        {"a file named kept-records in the way", [&] { InTheWay(ProgramStores()); }},
        {"the program folder read-only", [&] { ::chmod(program_.c_str(), 0555); }},
        {"the disk full", [] {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::DropKeptAppends();
        ::chmod(program_.c_str(), 0755);
        fs::remove_all(ProgramStores());
        fs::remove_all(data_);
        platform::WriteFileAtomic(log_, "first\r\n");
        c.block();
        const bool diskFull = std::string(c.name) == "the disk full";
        std::string lost;
        {
            testsupport::BoundByPermissions bound;
            FullDiskUnder full(diskFull ? program_.string() : "/nowhere");
            lost = RunEndingHeld();
        }
        EXPECT_EQ(lost, "") << "nothing is lost";
        const std::vector<std::string> stores = StoresIn(DataStores());
        ASSERT_EQ(stores.size(), 1u);
        EXPECT_TRUE(StoresIn(ProgramStores()).empty());
        ::chmod(program_.c_str(), 0755);

        const int holder = ::open(log_.c_str(), O_RDONLY);
        ASSERT_EQ(::flock(holder, LOCK_EX), 0);
        EXPECT_EQ(platform::ClaimStoredAppends(), "");
        const std::vector<platform::StoredNotice> told = platform::StoredAppendsToTell();
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].store, stores[0]);
        EXPECT_EQ(AppendRecord(log_, "c\r\n"), AppendResult::Kept) << "behind the stored lines";
        ::close(holder);
        RetryUntilAdded();
        EXPECT_EQ(FileBytes(log_), "first\r\na\r\nb\r\nc\r\n");
        EXPECT_TRUE(StoresIn(DataStores()).empty());
    }
}

// Stores in both folders are added in the order they were written.
TEST_F(KeptStoreFolderTest, StoresOfBothFoldersGoInTheOrderWritten) {
    InTheWay(ProgramStores());
    EXPECT_EQ(RunEndingHeld(), "");  // a, b: in the data folder
    fs::remove(ProgramStores());
    const int holder = ::open(log_.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    EXPECT_EQ(platform::ClaimStoredAppends(), "");
    EXPECT_EQ(AppendRecord(log_, "c\r\n"), AppendResult::Kept);
    EXPECT_FALSE(platform::FlushKeptAppends(0));  // a, b wait still; c: in the program folder
    platform::DropKeptAppends();
    ASSERT_EQ(StoresIn(ProgramStores()).size(), 1u);
    ASSERT_EQ(StoresIn(DataStores()).size(), 1u);
    EXPECT_EQ(platform::KeptAppendText(log_), "a\r\nb\r\nc\r\n");
    ::close(holder);
    EXPECT_EQ(platform::ClaimStoredAppends(), "");
    RetryUntilAdded();
    EXPECT_EQ(FileBytes(log_), "first\r\na\r\nb\r\nc\r\n");
}

// Neither folder takes the store: the end says which file, how many lines
// and why, and writes the lines to the error output; nothing claims them
// stored, and the next start finds nothing.
TEST_F(KeptStoreFolderTest, LinesNoFolderCanKeepAreToldOfAsLost) {
    struct Case {
        const char* name;
        std::function<void()> block;
        std::string why;
    };
    const std::vector<Case> cases = {
        {"files in the way in both",
         [&] {
             InTheWay(ProgramStores());
             fs::create_directories(data_);
             InTheWay(DataStores());
         },
         ProgramStores() + " is a file, not a folder; " + DataStores() + " is a file, not a folder"},
        {"both folders read-only",
         [&] {
             fs::create_directories(data_);
             ::chmod(program_.c_str(), 0555);
             ::chmod(data_.c_str(), 0555);
         },
         "the folder " + program_.string() + " is not writable; the folder " + data_.string() + " is not writable"},
        {"the disk full", [] {},
         "the disk that holds " + ProgramStores() + " is full; the disk that holds " + DataStores() + " is full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::DropKeptAppends();
        ::chmod(program_.c_str(), 0755);
        ::chmod(data_.c_str(), 0755);
        fs::remove_all(ProgramStores());
        fs::remove_all(data_);
        c.block();
        const std::size_t recorded = platform::FailureEntryCount();
        std::string lost, errors;
        {
            testsupport::BoundByPermissions bound;
            testsupport::FullDisk full(std::string(c.name) == "the disk full" ? 0 : SIZE_MAX);
            testing::internal::CaptureStderr();
            lost = RunEndingHeld();
            errors = testing::internal::GetCapturedStderr();
        }
        EXPECT_EQ(lost, "Orvalon could not add these lines to their files, nor keep them for its next start:\n2 line(s) for " +
                            log_ + "\nThey are lost: " + c.why + ".\nThey are written to the error output.");
        EXPECT_NE(lost.find("\n2 line(s) for " + log_ + "\nThey are lost: " + c.why + "."), std::string::npos) << lost;
        EXPECT_NE(errors.find(lost), std::string::npos) << errors;
        EXPECT_NE(errors.find("a\r\nb\r\n"), std::string::npos) << "the lines themselves: " << errors;
        for (const platform::FailureEntry& e : platform::RecordedFailuresSince(recorded))
            EXPECT_EQ(e.what.find("wait in"), std::string::npos) << "claimed stored: " << e.what;
        ::chmod(program_.c_str(), 0755);
        ::chmod(data_.c_str(), 0755);
        EXPECT_TRUE(StoresIn(ProgramStores()).empty());
        EXPECT_TRUE(StoresIn(DataStores()).empty());
        EXPECT_EQ(platform::ClaimStoredAppends(), "");
        EXPECT_EQ(platform::KeptAppendBytes(), 0u);
        EXPECT_EQ(FileBytes(log_), "first\r\n");
    }
}

}  // namespace
