// How much the adding of kept records puts out at a time: a retry from the
// timer is bounded for all files together, one append puts out whole
// records up to a chunk (a single record larger than that alone), and a
// record larger than a chunk still lands, at a retry and at the end.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/append.h"
#include "platform/core/keptstore.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::AppendRecord;
using platform::AppendResult;

class KeptRetryTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::DropKeptAppends();
        dir_ = folder_.Make("retry");
        // Each append's bytes: the writes between one append's start and the
        // close that ends it.
        platform::SetAppendWriteForTests([this](int fd, const void* data, std::size_t size) {
            const ssize_t n = ::write(fd, data, size);
            if (n > 0) {
                open_ += static_cast<std::size_t>(n);
                written_ += static_cast<std::size_t>(n);
            }
            return n;
        });
        platform::SetAppendCloseForTests([this](int fd) {
            appends_.push_back(open_);
            open_ = 0;
            return ::close(fd);
        });
    }
    void TearDown() override {
        platform::SetAppendWriteForTests({});
        platform::SetAppendCloseForTests({});
        for (const int fd : held_) ::close(fd);
        platform::DropKeptAppends();
    }
    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
    // Another program's lock on the file, let go by LetGoAll.
    void Hold(const std::string& path) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT, 0644);
        ASSERT_EQ(::flock(fd, LOCK_EX), 0);
        held_.push_back(fd);
    }
    void LetGoAll() {
        for (const int fd : held_) ::close(fd);
        held_.clear();
    }
    static void RetryUntilAdded() {
        for (int k = 0; k < 1000 && platform::KeptAppendBytes() > 0; ++k) platform::RetryKeptAppends();
    }

    TempProgramFolder folder_;
    fs::path dir_;
    std::vector<int> held_;
    std::size_t open_ = 0;
    std::size_t written_ = 0;
    std::vector<std::size_t> appends_;
};

// Ten files with a megabyte each waiting: one retry puts out about a
// megabyte for all of them together (its last write may pass the bound by
// at most a record), not a chunk for each; later retries add the rest, every
// file in order.
TEST_F(KeptRetryTest, ARetryIsBoundedForAllFilesTogether) {
    constexpr int kFiles = 10;
    constexpr std::size_t kRecord = 64 * 1024;
    std::vector<std::string> all(kFiles);
    for (int f = 0; f < kFiles; ++f) {
        const std::string p = PathOf("table" + std::to_string(f) + ".txt");
        Hold(p);
        for (int k = 0; k < 16; ++k) {
            const std::string row =
                std::to_string(k) + "|" + std::string(kRecord - 8, static_cast<char>('a' + f)) + "\r\n";
            ASSERT_EQ(AppendRecord(p, row), AppendResult::Kept);
            all[f] += row;
        }
    }
    LetGoAll();
    written_ = 0;
    platform::RetryKeptAppends();
    EXPECT_GT(written_, 0u);
    EXPECT_LE(written_, platform::kKeptRetryBytes + kRecord) << "one retry, all files together";
    RetryUntilAdded();
    for (int f = 0; f < kFiles; ++f) EXPECT_EQ(FileBytes(PathOf("table" + std::to_string(f) + ".txt")), all[f]) << f;
}

// A record larger than a chunk, kept while the file is held: let go, it
// lands whole, whether a retry or the end adds it (and the end finishes).
TEST_F(KeptRetryTest, ARecordLargerThanAChunkLandsWhole) {
    const std::string big = std::string(300 * 1024, 'x') + "\r\n";
    for (const bool atTheEnd : {false, true}) {
        SCOPED_TRACE(atTheEnd ? "at the end" : "at a retry");
        platform::DropKeptAppends();
        const std::string p = PathOf(atTheEnd ? "end.txt" : "retry.txt");
        Hold(p);
        ASSERT_EQ(AppendRecord(p, "small\r\n"), AppendResult::Kept);
        ASSERT_EQ(AppendRecord(p, big), AppendResult::Kept);
        LetGoAll();
        if (atTheEnd) {
            EXPECT_TRUE(platform::FlushKeptAppends(0));
        } else {
            for (int k = 0; k < 5; ++k) platform::RetryKeptAppends();
            EXPECT_EQ(platform::KeptAppendBytes(), 0u);
        }
        EXPECT_EQ(FileBytes(p), "small\r\n" + big);
    }
}

// Records of many sizes around the chunk: no append puts out more than a
// chunk unless it is a single record, for this run's records and for those
// an earlier run stored.
TEST_F(KeptRetryTest, NoAppendPassesTheChunkUnlessItIsOneRecord) {
    std::vector<std::string> records;
    std::string all;
    for (int k = 0; k < 40; ++k) {
        const std::size_t size = k % 9 == 4 ? platform::kKeptChunkBytes + 1000 * static_cast<std::size_t>(k)
                                            : 20000 + 3331 * static_cast<std::size_t>(k % 17);
        records.push_back(std::to_string(k) + "|" + std::string(size, static_cast<char>('a' + k % 26)) + "\r\n");
        all += records.back();
    }
    for (const bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "stored" : "this run's");
        platform::DropKeptAppends();
        const std::string p = PathOf(stored ? "stored.txt" : "run.txt");
        Hold(p);
        for (const std::string& r : records) ASSERT_EQ(AppendRecord(p, r), AppendResult::Kept);
        if (stored) {
            platform::FlushKeptAppends(0);
            platform::DropKeptAppends();
            ASSERT_EQ(platform::ClaimStoredAppends(), "");
        }
        LetGoAll();
        // The store's write at the end is none of the appends'.
        appends_.clear();
        open_ = 0;
        RetryUntilAdded();
        EXPECT_EQ(FileBytes(p), all);
        for (const std::size_t bytes : appends_) {
            const bool one = std::any_of(records.begin(), records.end(),
                                         [bytes](const std::string& r) { return r.size() == bytes; });
            EXPECT_TRUE(bytes <= platform::kKeptChunkBytes || one) << bytes << " bytes in one append";
        }
    }
}

}  // namespace
