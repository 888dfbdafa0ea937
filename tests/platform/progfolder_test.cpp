#include "platform/core/progfolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/core/looplibrary.h"
#include "platform/core/resumefile.h"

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

namespace {

// Only the program folder's own resume file is the resume file, however its
// path is written; a file of the same name elsewhere, or a name that merely
// ends the same way, is not.
TEST_F(ProgramFolderTest, OnlyTheProgramFoldersResumeFileIsTheResumeFile) {
    const std::string prog = dir_ + "/prog";
    fs::create_directories(prog + "/sub");
    fs::create_directories(dir_ + "/downloads");
    fs::create_directory_symlink(prog, dir_ + "/progLink");
    platform::SetProgramFolder(prog);
    EXPECT_EQ(platform::ResumeFilePath(), prog + "/resume.orvl");
    const std::string cwd = fs::current_path().string();
    fs::current_path(prog + "/sub");
    struct Case { std::string path; bool resume; };
    for (const Case& c : {Case{prog + "/resume.orvl", true}, Case{prog + "/sub/../resume.orvl", true},
                          Case{prog + "//./resume.orvl", true}, Case{dir_ + "/progLink/resume.orvl", true},
                          Case{"../resume.orvl", true}, Case{"resume.orvl", false},
                          Case{prog + "/career_resume.orvl", false}, Case{prog + "/Resume.orvl", false},
                          Case{dir_ + "/downloads/resume.orvl", false}, Case{prog + "/sub/resume.orvl", false},
                          Case{prog + "/resume.orvl/", false}, Case{prog, false}, Case{"", false}}) {
        EXPECT_EQ(platform::IsResumeFile(c.path), c.resume) << c.path;
    }
    fs::current_path(cwd);
}

}  // namespace
