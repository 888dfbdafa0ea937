// Only regular files are read or appended to: whatever else stands at a path
// is refused at once, with a message naming the path, and nothing is read.
#include "platform/core/safeopen.h"

#include "platform/core/elide.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/nonregular_files.h"

namespace {

namespace fs = std::filesystem;

// Each test gets its own new folder, so fixed names such as "a.txt" cannot meet files from another
// test or a parallel run.
class SafeOpenTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "orvalon-safeopen-XXXXXX").string();
        // mkdtemp writes the final name over the X's in place, which is why it needs a mutable
        // string; dir_ is taken from it only once the folder exists.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        // With an error code remove_all reports trouble through ec instead of throwing out of
        // TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string PathOf(const std::string& name) const { return dir_ + "/" + name; }
    void Write(const std::string& name, const std::string& bytes) const {
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before the caller reads it back. Binary mode keeps "\r\n" as the two bytes
        // given.
        std::ofstream(PathOf(name), std::ios::binary) << bytes;
    }
    std::string dir_;
};

TEST_F(SafeOpenTest, ARegularFileIsReadWholeUpToItsBound) {
    Write("a.txt", "hello\r\nworld");
    std::string out = "old";
    // The content is 5 + 2 + 5 = 12 bytes, so a bound equal to the size still passes.
    ASSERT_TRUE(platform::ReadRegular(PathOf("a.txt"), 12, out));
    EXPECT_EQ(out, "hello\r\nworld");

    // One byte beyond the bound: refused, nothing taken.
    out = "old";
    const platform::ReadOutcome r = platform::ReadRegular(PathOf("a.txt"), 11, out);
    EXPECT_EQ(r.refusal, platform::OpenRefusal::TooLarge);
    EXPECT_EQ(out, "old");
    EXPECT_EQ(r.message, platform::ElideForDisplay(PathOf("a.txt")) + " could not be read: it is larger than 11 bytes.");

    // A link to a regular file is that file; an empty file reads as nothing.
    fs::create_symlink(PathOf("a.txt"), PathOf("link"));
    ASSERT_TRUE(platform::ReadRegular(PathOf("link"), 100, out));
    EXPECT_EQ(out, "hello\r\nworld");
    Write("empty", "");
    // A bound of 0 admits a file of 0 bytes. out still holds the text read through the link, so
    // the empty result shows that a read replaces the string and does not add to it.
    ASSERT_TRUE(platform::ReadRegular(PathOf("empty"), 0, out));
    EXPECT_EQ(out, "");
}

TEST_F(SafeOpenTest, WhatIsNoRegularFileIsRefusedAtOnceAndNothingIsRead) {
    const std::string pipe = PathOf("pipe");
    // A blocking open of a named pipe waits until its other end is opened as well, so the refusal
    // must come without such an open.
    MakePipe(pipe);
    MakeZeroLink(PathOf("zero"));
    const PipeWatchdog dog(pipe);
    // Links are followed before the kind is judged: this one is refused as a named pipe, not as a
    // link.
    fs::create_symlink(pipe, PathOf("pipelink"));
    fs::create_directory(PathOf("folder"));
    // why is the tail that reading and appending share; only "read" or "written" before it
    // differs.
    struct Case {
        std::string path;
        platform::OpenRefusal refusal;
        std::string why;
    };
    for (const Case& c : {Case{pipe, platform::OpenRefusal::NotRegular, "it is a named pipe, not a file."},
                          Case{PathOf("pipelink"), platform::OpenRefusal::NotRegular, "it is a named pipe, not a file."},
                          Case{PathOf("zero"), platform::OpenRefusal::NotRegular, "it is a device, not a file."},
                          Case{PathOf("folder"), platform::OpenRefusal::Folder, "it is a folder, not a file."}}) {
        SCOPED_TRACE(c.path);
        std::string out = "old";
        // The bound is far above anything read: a device that was read
        // would fill it.
        const platform::ReadOutcome r = platform::ReadRegular(c.path, platform::kMaxTextFileBytes, out);
        EXPECT_EQ(r.refusal, c.refusal);
        EXPECT_EQ(out, "old");
        const std::string shown = platform::ElideForDisplay(c.path);
        EXPECT_EQ(r.message, shown + " could not be read: " + c.why);

        // Even with a bound of 0 the refusal names the kind of entry, not its size.
        const platform::RegularFile w = platform::OpenRegular(c.path, platform::OpenMode::Append, 0);
        EXPECT_FALSE(w);
        EXPECT_EQ(w.refusal(), c.refusal);
        EXPECT_EQ(w.message(), shown + " could not be written: " + c.why);
        EXPECT_EQ(platform::AppendRefusal(c.path), w.message());
    }
    // The refused appends have not put a regular file in the pipe's place.
    EXPECT_TRUE(fs::is_fifo(pipe));
}

TEST_F(SafeOpenTest, AppendingCreatesAMissingFileAndReadingReportsIt) {
    const std::string p = PathOf("new.dat");
    // An empty answer means that nothing stands against appending. The read below still finds the
    // file missing, so asking does not create it.
    EXPECT_EQ(platform::AppendRefusal(p), "");
    std::string out;
    const platform::ReadOutcome r = platform::ReadRegular(p, 10, out);
    EXPECT_EQ(r.refusal, platform::OpenRefusal::Missing);
    EXPECT_EQ(r.message, platform::ElideForDisplay(p) + " not found");

    platform::RegularFile f = platform::OpenRegular(p, platform::OpenMode::Append, platform::kNoSizeBound);
    ASSERT_TRUE(f);
    ASSERT_EQ(::write(f.fd(), "ab", 2), 2);
    // The second open happens before the assignment lets go of the first file. Its write must land
    // after "ab"; a descriptor that started at offset 0 without appending would leave just "cd".
    f = platform::OpenRegular(p, platform::OpenMode::Append, platform::kNoSizeBound);
    ASSERT_EQ(::write(f.fd(), "cd", 2), 2);
    f = {};
    ASSERT_TRUE(platform::ReadRegular(p, 10, out));
    EXPECT_EQ(out, "abcd");
}

TEST_F(SafeOpenTest, AMessageQuotesAVeryLongPathElided) {
    // One folder name may hold at most 255 bytes on common file systems, so two levels of 200 are
    // used. The path is then over 400 bytes, and a message below 400 proves that it was cut.
    const std::string deep = PathOf(std::string(200, 'd') + "/" + std::string(200, 'e'));
    fs::create_directories(deep);
    std::string out;
    const platform::ReadOutcome r = platform::ReadRegular(deep, 10, out);
    EXPECT_EQ(r.refusal, platform::OpenRefusal::Folder);
    EXPECT_LT(r.message.size(), 400u);
    // The folder's start and the final "eeee" both survive, so the cut lies between them.
    EXPECT_TRUE(r.message.starts_with(dir_.substr(0, 20)));
    EXPECT_TRUE(r.message.ends_with("eeee could not be read: it is a folder, not a file."));
}

}  // namespace
