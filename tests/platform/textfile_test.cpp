#include "platform/core/textfile.h"
#include "platform/core/append.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class TextFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "orvalon-textfile-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }
    std::string PathOf(const std::string& name) const { return dir_ + "/" + name; }
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string dir_;
};

TEST(DecodeFileBytes, KeepsUtf8AndConvertsWindows1252) {
    EXPECT_EQ(platform::DecodeFileBytes("plain"), "plain");
    EXPECT_EQ(platform::DecodeFileBytes("\xEF\xBB\xBF" "caf\xC3\xA9"), "caf\xC3\xA9");  // BOM dropped
    EXPECT_EQ(platform::DecodeFileBytes("\xE2\x82\xAC 5"), "\xE2\x82\xAC 5");
    // The same words as single bytes: e-acute, euro sign, left/right quotes.
    EXPECT_EQ(platform::DecodeFileBytes("caf\xE9"), "caf\xC3\xA9");
    EXPECT_EQ(platform::DecodeFileBytes("\x80 5"), "\xE2\x82\xAC 5");
    EXPECT_EQ(platform::DecodeFileBytes("\x93q\x94"), "\xE2\x80\x9Cq\xE2\x80\x9D");
    EXPECT_EQ(platform::DecodeFileBytes("\xFF"), "\xC3\xBF");
    EXPECT_EQ(platform::DecodeFileBytes("\x81"), "\xC2\x81");  // undefined in the code page
    // Not UTF-8: an overlong form, a surrogate, a cut-off sequence.
    EXPECT_EQ(platform::DecodeFileBytes("\xC0\xAF"), "\xC3\x80\xC2\xAF");
    EXPECT_EQ(platform::DecodeFileBytes("\xED\xA0\x80"), "\xC3\xAD\xC2\xA0\xE2\x82\xAC");
    EXPECT_EQ(platform::DecodeFileBytes("a\xC3"), "a\xC3\x83");
}

// One line edited by a single-byte program leaves the other lines' UTF-8 as
// it is; every kind of line end divides lines, and each stays as it was.
TEST(DecodeFileBytes, EachLineIsJudgedOnItsOwn) {
    struct Case {
        const char* bytes;
        const char* text;
    };
    const Case cases[] = {
        {"K\xC3\xB6rper\r\ncaf\xE9\r\n\xE2\x82\xAC\r\n", "K\xC3\xB6rper\r\ncaf\xC3\xA9\r\n\xE2\x82\xAC\r\n"},
        {"\xE9\n\xC3\xA9\r\xE9", "\xC3\xA9\n\xC3\xA9\r\xC3\xA9"},
        {"\xEF\xBB\xBF" "\xC3\xA9\r\n\x80", "\xC3\xA9\r\n\xE2\x82\xAC"},  // BOM dropped
        {"\r\n\r\n\x93\r\n", "\r\n\r\n\xE2\x80\x9C\r\n"},
        // A line holding both: the whole line is single-byte text.
        {"\xC3\xA9 \xE9\r\nok \xC3\xA9", "\xC3\x83\xC2\xA9 \xC3\xA9\r\nok \xC3\xA9"},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::DecodeFileBytes(c.bytes), c.text) << c.bytes;
}

TEST_F(TextFileTest, ReadTextLinesSplitsEveryLineEnd) {
    struct Case {
        std::string content;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},  // last line without an ending
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"\n", {""}},
        {"x\xE9y\r\n", {"x\xC3\xA9y"}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(platform::WriteFileAtomic(PathOf("f.txt"), c.content));
        std::vector<std::string> lines = {"stale"};
        ASSERT_TRUE(platform::ReadTextLines(PathOf("f.txt"), lines));
        EXPECT_EQ(lines, c.lines) << testing::PrintToString(c.content);
    }
}

TEST_F(TextFileTest, ReadTextLinesStopsAtMaxLines) {
    ASSERT_TRUE(platform::WriteFileAtomic(PathOf("f.txt"), "1\r\n2\r\n3\r\n4\r\n"));
    std::vector<std::string> lines;
    ASSERT_TRUE(platform::ReadTextLines(PathOf("f.txt"), lines, 2));
    EXPECT_EQ(lines, (std::vector<std::string>{"1", "2"}));
}

TEST_F(TextFileTest, ReadingWhatIsNotThereFails) {
    std::vector<std::string> lines = {"kept"};
    EXPECT_FALSE(platform::ReadTextLines(PathOf("missing.txt"), lines));
    EXPECT_FALSE(platform::ReadTextLines(dir_, lines));
    EXPECT_EQ(lines, std::vector<std::string>{"kept"});
    std::string bytes = "kept";
    EXPECT_FALSE(platform::ReadFileBytes(PathOf("missing.txt"), bytes));
    EXPECT_EQ(bytes, "kept");
}

TEST_F(TextFileTest, WriteFileAtomicReplacesWholeAndLeavesNoTemp) {
    const std::string path = PathOf("s.orvl");
    ASSERT_TRUE(platform::WriteFileAtomic(path, std::string(100000, 'x')));
    ::chmod(path.c_str(), 0640);
    ASSERT_TRUE(platform::WriteFileAtomic(path, "short\r\n"));
    std::string bytes;
    ASSERT_TRUE(platform::ReadFileBytes(path, bytes));
    EXPECT_EQ(bytes, "short\r\n");
    EXPECT_EQ(Entries(), std::vector<std::string>{"s.orvl"});
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);  // the replaced file's permissions carry over
}

// A crash mid-write leaves the temporary file; it has one name per target,
// so the next save of the same file takes it over and nothing piles up.
TEST_F(TextFileTest, ATemporaryFileLeftByACrashIsTakenOverByTheNextSave) {
    const std::string path = PathOf("s.orvl");
    const std::string temp = platform::TempPathFor(path);
    EXPECT_EQ(temp, PathOf(".s.orvl.tmp"));
    ASSERT_TRUE(platform::WriteFileAtomic(temp, "half a situ"));
    ASSERT_TRUE(platform::WriteFileAtomic(path, "whole\r\n"));
    EXPECT_EQ(Entries(), std::vector<std::string>{"s.orvl"});
    // Not through a link someone left in its place either.
    ASSERT_TRUE(platform::WriteFileAtomic(PathOf("other.txt"), "other"));
    fs::create_symlink(PathOf("other.txt"), temp);
    ASSERT_TRUE(platform::WriteFileAtomic(path, "again\r\n"));
    std::string bytes;
    ASSERT_TRUE(platform::ReadFileBytes(PathOf("other.txt"), bytes));
    EXPECT_EQ(bytes, "other");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"other.txt", "s.orvl"}));
    // A name as long as a folder entry may be still has a temporary name.
    const std::string longest = PathOf(std::string(255, 'n'));
    EXPECT_TRUE(platform::WriteFileAtomic(longest, "x"));
    EXPECT_EQ(Entries().size(), 3u);
}

// A write that fails half way (here: the file size limit) keeps the old file
// and removes its temporary file.
TEST_F(TextFileTest, AWriteThatFailsHalfWayLeavesNoTemporaryFile) {
    const std::string path = PathOf("s.orvl");
    ASSERT_TRUE(platform::WriteFileAtomic(path, "old\r\n"));
    struct rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = before;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = platform::WriteFileAtomic(path, std::string(100000, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    std::string bytes;
    ASSERT_TRUE(platform::ReadFileBytes(path, bytes));
    EXPECT_EQ(bytes, "old\r\n");
    EXPECT_EQ(Entries(), std::vector<std::string>{"s.orvl"});
}

TEST_F(TextFileTest, WriteFileAtomicFailureLeavesOldFile) {
    // Into a folder that does not exist.
    EXPECT_FALSE(platform::WriteFileAtomic(PathOf("no/such/file.txt"), "x"));
    // Over a folder.
    fs::create_directory(PathOf("sub"));
    EXPECT_FALSE(platform::WriteFileAtomic(PathOf("sub"), "x"));
    EXPECT_TRUE(fs::is_directory(PathOf("sub")));

    // A write that fails half-way, whoever asks (a file-size limit binds the
    // superuser too, as on CI): the old text stays and no temporary is left.
    const std::string ro = PathOf("ro.txt");
    ASSERT_TRUE(platform::WriteFileAtomic(ro, "old"));
    {
        struct rlimit before {};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
        const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit tight = before;
        tight.rlim_cur = 2;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
        const bool wrote = platform::WriteFileAtomic(ro, "a text longer than the limit");
        ::setrlimit(RLIMIT_FSIZE, &before);
        ::signal(SIGXFSZ, oldHandler);
        EXPECT_FALSE(wrote);
        std::string kept;
        ASSERT_TRUE(platform::ReadFileBytes(ro, kept));
        EXPECT_EQ(kept, "old");
        EXPECT_EQ(Entries().size(), 2u) << "no temporary file is left behind";
    }

    if (::geteuid() == 0) return;  // permissions do not bind the superuser
    // Over a read-only file.
    ::chmod(ro.c_str(), 0444);
    EXPECT_TRUE(platform::IsReadOnly(ro));
    EXPECT_FALSE(platform::WriteFileAtomic(ro, "new"));
    std::string bytes;
    ASSERT_TRUE(platform::ReadFileBytes(ro, bytes));
    EXPECT_EQ(bytes, "old");
    EXPECT_TRUE(platform::MakeWritable(ro));
    EXPECT_FALSE(platform::IsReadOnly(ro));
    // In a folder that may not be written.
    ::chmod(dir_.c_str(), 0555);
    EXPECT_FALSE(platform::WriteFileAtomic(ro, "new"));
    ::chmod(dir_.c_str(), 0755);
    ASSERT_TRUE(platform::ReadFileBytes(ro, bytes));
    EXPECT_EQ(bytes, "old");
    EXPECT_EQ(Entries().size(), 2u);
}

TEST_F(TextFileTest, AppendCopyAndQueries) {
    const std::string log = PathOf("collisions.dat");
    ASSERT_EQ(platform::AppendRecord(log, "a\r\n"), platform::AppendResult::Ok);
    ASSERT_EQ(platform::AppendRecord(log, "b\r\n"), platform::AppendResult::Ok);
    std::string bytes;
    ASSERT_TRUE(platform::ReadFileBytes(log, bytes));
    EXPECT_EQ(bytes, "a\r\nb\r\n");

    ASSERT_TRUE(platform::CopyFileTo(log, PathOf("copy.dat")));
    ASSERT_TRUE(platform::ReadFileBytes(PathOf("copy.dat"), bytes));
    EXPECT_EQ(bytes, "a\r\nb\r\n");
    EXPECT_FALSE(platform::CopyFileTo(PathOf("missing"), PathOf("copy2.dat")));

    EXPECT_TRUE(platform::FileExists(log));
    EXPECT_FALSE(platform::FileExists(dir_));
    EXPECT_FALSE(platform::FileExists(PathOf("missing")));
    EXPECT_FALSE(platform::FileExists(""));
    EXPECT_TRUE(platform::DirectoryExists(dir_));
    EXPECT_FALSE(platform::DirectoryExists(log));
    EXPECT_FALSE(platform::IsReadOnly(log));
    EXPECT_FALSE(platform::IsReadOnly(PathOf("missing")));
}

TEST_F(TextFileTest, CurrentDirectoryChanges) {
    const std::string before = platform::CurrentDirectory();
    ASSERT_FALSE(before.empty());
    ASSERT_TRUE(platform::SetCurrentDirectory(dir_));
    EXPECT_EQ(fs::path(platform::CurrentDirectory()), fs::canonical(dir_));
    EXPECT_FALSE(platform::SetCurrentDirectory(PathOf("missing")));
    EXPECT_FALSE(platform::SetCurrentDirectory(""));
    ASSERT_TRUE(platform::SetCurrentDirectory(before));
}

TEST(NormalizeSeparators, BackslashesBecomeSlashes) {
    EXPECT_EQ(platform::NormalizeSeparators("C:\\sims\\solar\\a.orvl"), "C:/sims/solar/a.orvl");
    EXPECT_EQ(platform::NormalizeSeparators("/already/fine"), "/already/fine");
}

}  // namespace
