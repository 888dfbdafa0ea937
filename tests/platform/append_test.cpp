#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "platform/core/textfile.h"
#include "support/bound_by_permissions.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using platform::AppendResult;

class AppendTextTest : public ::testing::Test {
protected:
    void SetUp() override { dir_ = folder_.Make("append"); }
    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
    static std::string Read(const std::string& path) {
        std::string bytes;
        platform::ReadFileBytes(path, bytes);
        return bytes;
    }
    TempProgramFolder folder_;
    fs::path dir_;
};

TEST_F(AppendTextTest, AppendsAndTellsDeniedFromOtherFailures) {
    const std::string p = PathOf("t.txt");
    EXPECT_EQ(platform::AppendText(p, "a\r\n"), AppendResult::Ok);
    EXPECT_EQ(platform::AppendText(p, "b\r\n"), AppendResult::Ok);
    EXPECT_EQ(Read(p), "a\r\nb\r\n");
    EXPECT_EQ(platform::AppendText(PathOf("no/such/t.txt"), "x"), AppendResult::Failed);
    fs::create_directory(PathOf("sub"));
    EXPECT_EQ(platform::AppendText(PathOf("sub"), "x"), AppendResult::Failed);
    EXPECT_EQ(platform::AppendText("", "x"), AppendResult::Failed);

    ::chmod(p.c_str(), 0444);
    {
        const testsupport::BoundByPermissions bound;
        EXPECT_EQ(platform::AppendText(p, "c\r\n"), AppendResult::Denied);
    }
    ::chmod(p.c_str(), 0644);
    EXPECT_EQ(Read(p), "a\r\nb\r\n");
}

// A write cut short (here by the file-size limit, as by a full disk) leaves
// the file as it was: no part of a line.
TEST_F(AppendTextTest, ShortWriteLeavesNoPartOfTheText) {
    const std::string p = PathOf("t.txt");
    ASSERT_EQ(platform::AppendText(p, "first\r\n"), AppendResult::Ok);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = old;
    tight.rlim_cur = 12;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    const AppendResult r = platform::AppendText(p, "a much longer second line\r\n");
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(r, AppendResult::Failed);
    EXPECT_EQ(Read(p), "first\r\n");
}
