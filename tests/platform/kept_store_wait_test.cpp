// A store whose lines cannot go into their file is told of at each start
// that cannot add it, once in the run, with the real reason, the file and
// where the lines wait; a retry that still cannot add them says nothing
// more, and the lines go in, in order, once the file takes them.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/append.h"
#include "platform/core/keptstore.h"
#include "platform/core/textfile.h"
#include "support/bound_by_permissions.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::AppendRecord;
using platform::AppendResult;

class KeptStoreWaitTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::DropKeptAppends();
        dir_ = folder_.Make("wait");
        log_ = (dir_ / "collisions.dat").string();
        platform::WriteFileAtomic(log_, "first\r\n");
        platform::SetAppendNotice([this](platform::AppendNotice what, const std::string& text) {
            if (what == platform::AppendNotice::StoredWaits) notices_.push_back(text);
        });
        // A run that ends with the log held: its lines are stored.
        const int holder = ::open(log_.c_str(), O_RDONLY);
        EXPECT_EQ(::flock(holder, LOCK_EX), 0);
        EXPECT_EQ(AppendRecord(log_, "a\r\n"), AppendResult::Kept);
        EXPECT_EQ(AppendRecord(log_, "b\r\n"), AppendResult::Kept);
        EXPECT_FALSE(platform::FlushKeptAppends(0));
        platform::DropKeptAppends();
        ::close(holder);
        for (const auto& e : fs::directory_iterator(platform::KeptStoreFolder()))
            if (e.path().extension() == ".kept") store_ = e.path().string();
    }
    void TearDown() override {
        ::chmod(log_.c_str(), 0644);
        platform::SetAppendNotice({});
        platform::DropKeptAppends();
    }
    std::string Told(const char* why) const {
        return log_ + why + ": the lines Orvalon kept for it are not added yet.\nThey wait in " + store_ +
               ", and are added as soon as the file can take them.";
    }
    // A start: what it tells of the stores that wait.
    static std::string Start() {
        platform::DropKeptAppends();
        EXPECT_EQ(platform::ClaimStoredAppends(), "");
        const std::vector<platform::StoredNotice> told = platform::StoredAppendsToTell();
        platform::MarkStoredAppendsTold(told);
        return platform::StoredAppendsMessage(told);
    }
    static void Retries(int n) {
        for (int k = 0; k < n; ++k) platform::RetryKeptAppends();
    }

    TempProgramFolder folder_;
    fs::path dir_;
    std::string log_, store_;
    std::vector<std::string> notices_;
};

// The file made read-only after the store was written: each start says it
// is not writable (not that it is in use), and its retries say nothing
// more; made writable again, the lines go in.
TEST_F(KeptStoreWaitTest, EachStartTellsTheRealReasonOnce) {
    ASSERT_FALSE(store_.empty());
    ::chmod(log_.c_str(), 0444);
    {
        testsupport::BoundByPermissions bound;
        for (int start = 0; start < 2; ++start) {
            SCOPED_TRACE(start);
            EXPECT_EQ(Start(), Told(" is not writable"));
            Retries(5);
            EXPECT_EQ(notices_, std::vector<std::string>{}) << "told again at a retry";
            EXPECT_EQ(FileBytes(log_), "first\r\n");
        }
        const int holder = ::open(log_.c_str(), O_RDONLY);
        ASSERT_EQ(::flock(holder, LOCK_EX), 0);
        ::chmod(log_.c_str(), 0644);
        EXPECT_EQ(Start(), Told(" is in use by another program"));
        ::close(holder);
        Retries(5);
    }
    EXPECT_EQ(FileBytes(log_), "first\r\na\r\nb\r\n");
    EXPECT_EQ(Start(), "") << "nothing waits";
}

// A start that found the file free, and tells nothing, whose retries then
// find it held: the first retry tells it once; later ones do not.
TEST_F(KeptStoreWaitTest, ARetryTellsWhatTheStartDidNot) {
    EXPECT_EQ(Start(), "");
    const int holder = ::open(log_.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    Retries(5);
    EXPECT_EQ(notices_, std::vector<std::string>{Told(" is in use by another program")});
    ::close(holder);
    Retries(5);
    EXPECT_EQ(FileBytes(log_), "first\r\na\r\nb\r\n");
    EXPECT_EQ(notices_.size(), 1u);
}

}  // namespace
