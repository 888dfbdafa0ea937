#include "platform/core/progfolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/core/looplibrary.h"

namespace {

namespace fs = std::filesystem;

class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = platform::ProgramFolder();
        std::string tmpl = (fs::temp_directory_path() / "orvalon-progfolder-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        platform::SetProgramFolder(saved_);
        std::error_code ec;
        fs::permissions(dir_ + "/exe", fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }

    std::string saved_;
    std::string dir_;
};

TEST_F(ProgramFolderTest, SetKeepsNoTrailingSeparator) {
    platform::SetProgramFolder(dir_ + "/");
    EXPECT_EQ(platform::ProgramFolder(), dir_);
    platform::SetProgramFolder("C:\\orvalon\\");
    EXPECT_EQ(platform::ProgramFolder(), "C:/orvalon");
}

TEST_F(ProgramFolderTest, WritableExecutableFolderIsChosen) {
    const std::string exe = dir_ + "/exe";
    fs::create_directory(exe);
    EXPECT_EQ(platform::ChooseProgramFolder(exe + "/", dir_ + "/data"), exe);
    EXPECT_FALSE(fs::exists(dir_ + "/data"));
    EXPECT_TRUE(fs::is_empty(exe));  // the probe file is gone again
}

TEST_F(ProgramFolderTest, OtherwiseTheDataFolderIsCreated) {
    const std::string data = dir_ + "/share/orvalon";
    EXPECT_EQ(platform::ChooseProgramFolder(dir_ + "/missing", data), data);
    EXPECT_TRUE(fs::is_directory(data));

    // A folder that exists but takes no files, whoever asks (the superuser
    // included, as on CI).
    EXPECT_EQ(platform::ChooseProgramFolder("/proc", data), data);

    if (::geteuid() == 0) return;  // permissions do not bind the superuser
    const std::string exe = dir_ + "/exe";
    fs::create_directory(exe);
    ::chmod(exe.c_str(), 0555);
    EXPECT_EQ(platform::ChooseProgramFolder(exe, data), data);
}

TEST(LoopLibrary, FailuresGiveNoFunction) {
    EXPECT_EQ(platform::LoadRunLoop(""), nullptr);
    EXPECT_EQ(platform::LoadRunLoop("/nonexistent/Vorquel.so"), nullptr);
    // A loadable module without RunLoop.
    EXPECT_EQ(platform::LoadRunLoop("libm.so.6"), nullptr);
}

}  // namespace
