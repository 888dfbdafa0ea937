// The batch orbit report over a folder of situations.
#include <filesystem>

#include "engine/orbital.h"
#include "files/batchreport.h"
#include "files_fixture.h"
#include "platform/core/elide.h"
#include "platform/core/numtext.h"
#include "support/full_disk.h"

namespace {

using platform::Str;

class BatchTest : public FilesTest {
protected:
    // Saves a situation of the given bodies (name, reference) at a time in
    // years.
    void SaveSituationAt(const std::string& name, double years,
                         const std::vector<std::pair<std::string, std::string>>& bodies) {
        // Starts from an empty state so that bodies of the situation saved before do not end up in
        // this file.
        Module1::ResetAllState();
        // 31556952 seconds are 365.2425 days of 86400 seconds, the year the report counts in, so 2
        // years come back as 2 at the start of the line.
        Module1::Clock.SecondsElapsed = years * 31556952;
        double x = 1e11;
        for (const auto& [body, ref] : bodies) {
            const int i = AddBody(body, 1, x, 0, 0);
            Module1::Bodies.objref[i] = ref;
            Module1::Bodies.objvy[i] = 20000;
            x *= 2;
        }
        ASSERT_TRUE(Module1::SaveSituation(Path(name)));
    }
};

TEST_F(BatchTest, OneLineHoldsTheYearsAndThirteenFieldsPerBody) {
    auto& t = Module1::Bodies;
    // Velocities are held per step, so with a step of 4 s the stored -8 has to come out as -2.
    Module1::Clock.timescale = 4;
    Module1::Clock.SecondsElapsed = 2.5 * 31556952;
    const int a = AddBody("A", 332946, 0, 0, 0);
    const int b = AddBody("B", 1, 1.5e11, -2e9, 3);
    t.objvx[b] = -8;
    t.objvy[b] = 4 * 29780;
    t.objref[b] = "A";
    t.objref[a] = "Nobody";

    // This call has to come before fields(), which reads the elements that the call leaves in
    // Bodies.
    const std::string line = files::BatchOrbitLine();

    auto fields = [](int i) {
        const auto& tb = Module1::Bodies;
        // The name and twelve numbers make the thirteen fields. Str puts a blank before a number
        // that is not negative, hence ", 29780" but ",-2".
        std::string s = tb.objname[i];
        for (double v : {tb.ElemSemiMajorAxis[i], tb.ElemEccentricity[i], tb.ElemInclination[i],
                         tb.ElemArgPeriapsis[i], tb.ElemLonAscNode[i], tb.ElemMeanAnomaly[i], tb.objx[i], tb.objy[i],
                         tb.objz[i], tb.objvx[i] / 4, tb.objvy[i] / 4, tb.objvz[i] / 4})
            s += "," + Str(v);
        return s;
    };
    // The line's elements are those about each body's reference (body 0 for
    // a name no body bears).
    const std::string expected = " 2.5," + fields(a) + ", ," + fields(b) + "\r\n";
    EXPECT_EQ(line, expected);
    // Computing the elements again, about body 0 for A and about A for B, ties the line to those
    // references; the comparison above would hold for elements about another body as well.
    Module1::ComputeOrbitalElements(a, 0);
    Module1::ComputeOrbitalElements(b, a);
    EXPECT_EQ(line, " 2.5," + fields(a) + ", ," + fields(b) + "\r\n");
    EXPECT_NE(line.find(",-2,"), std::string::npos) << "velocity in m/s: -8 per step of 4 s";
    EXPECT_NE(line.find(", 29780,"), std::string::npos);
}

TEST_F(BatchTest, FolderIsVisitedInNameOrderAndEveryLoadedSituationEndsItsLine) {
    // Saved out of name order, so that a, b, d in the report comes from the visit and not from the
    // order of creation. The foreign file is tried and refused, while the text file and the folder
    // are passed over without a prompt; an extension in capitals counts.
    SaveSituationAt("b two.orvl", 2, {{"Sun", ""}, {"Earth", "Sun"}});
    SaveSituationAt("a empty.orvl", 1, {});
    SaveSituationAt("d one.ORVL", 4, {{"Rock", "Nobody"}});
    WriteAll(Path("c foreign.orvl"), "not a situation\r\n");
    WriteAll(Path("e notes.txt"), "skipped\r\n");
    std::filesystem::create_directory(Path("f folder.orvl"));
    Module1::ResetAllState();

    EXPECT_EQ(Module1::WriteBatchOrbitReport(dir_.string()), 3);

    const std::vector<std::string> lines = FileLines(Path("test.txt"));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], " 1,");
    EXPECT_EQ(lines[1].rfind(" 2,Sun,", 0), 0u);
    EXPECT_NE(lines[1].find(", ,Earth,"), std::string::npos);
    EXPECT_EQ(lines[2].rfind(" 4,Rock,", 0), 0u);
    EXPECT_EQ(ReadAll(Path("test.txt")).substr(0, 5), " 1,\r\n");
    ASSERT_EQ(prompts.size(), 1u) << "the foreign file is reported by the open";
    EXPECT_EQ(Module1::Files.isitname, Path("d one.ORVL")) << "the last situation stays loaded";

    // A second run appends.
    EXPECT_EQ(Module1::WriteBatchOrbitReport(dir_.string()), 3);
    // The report lies in the folder it covers, but as a .txt file it is not visited.
    EXPECT_EQ(FileLines(Path("test.txt")).size(), 6u);
}

// A report line cut by a full disk is taken back and reported; the run stops
// there. A line a crash cut short stays a line of its own, and the next
// run's lines follow it whole.
TEST_F(BatchTest, AFullDiskTakesBackItsLineAndACutLineStays) {
    SaveSituationAt("a.orvl", 1, {{"Sun", ""}});
    SaveSituationAt("b.orvl", 2, {{"Sun", ""}});
    ASSERT_EQ(Module1::WriteBatchOrbitReport(dir_.string()), 2);
    const std::string two = ReadAll(Path("test.txt"));
    WriteAll(Path("test.txt"), two + " 3,Su");  // a line a crash cut short
    prompts.clear();
    {
        // The disk is full only within this block. The line for a.orvl fails, so the run returns 0
        // and does not go on to b.orvl, which the single prompt shows.
        const testsupport::FullDisk disk(4);
        EXPECT_EQ(Module1::WriteBatchOrbitReport(dir_.string()), 0);
    }
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].text, platform::ElideMessage(Path("test.txt") + " could not be written."));
    EXPECT_EQ(ReadAll(Path("test.txt")), two + " 3,Su");
    EXPECT_EQ(Module1::WriteBatchOrbitReport(dir_.string()), 2);
    // The missing line end is added before the new lines, so two old lines, the cut one and two
    // new ones make five.
    EXPECT_EQ(ReadAll(Path("test.txt")).rfind(two + " 3,Su\r\n", 0), 0u);
    const std::vector<std::string> lines = FileLines(Path("test.txt"));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2], " 3,Su");
    EXPECT_EQ(lines[3].rfind(" 1,Sun,", 0), 0u);
    EXPECT_EQ(lines[4].rfind(" 2,Sun,", 0), 0u);
}

TEST_F(BatchTest, AnEmptyFolderWritesNothing) {
    // With no line to write, no report file is created, and a folder that does not exist gives 0
    // as well.
    EXPECT_EQ(Module1::WriteBatchOrbitReport(dir_.string()), 0);
    EXPECT_FALSE(std::filesystem::exists(Path("test.txt")));
    EXPECT_EQ(Module1::WriteBatchOrbitReport(Path("no such folder")), 0);
}

}  // namespace
