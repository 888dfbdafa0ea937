// Every file the engine appends to (velocity file, output table, time-step
// report, collision log) keeps whatever it held: a last line without a line
// end (the user's own, or part of one a crash left) stays a line of its own,
// a full disk leaves the file as it was, and every line appended is whole.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/collisions.h"
#include "engine/module1.h"
#include "engine/recording.h"
#include "platform/core/append.h"
#include "platform/core/errorrecord.h"
#include "support/engine_fixture.h"
#include "support/file_bytes.h"
#include "support/full_disk.h"

namespace {

// The lines of text, each of which must end with CR LF.
std::vector<std::string> WholeLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        EXPECT_NE(end, std::string::npos) << "a line without its end: " << text.substr(at);
        if (end == std::string::npos) break;
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

}  // namespace

class WholeAppendsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Module1::Recording = {};
        situation_ = (dir_ / "sol.orvl").string();
        prompts_.failed = [this](const std::string& t) { told_.push_back(t); };
    }

    struct Site {
        const char* name;
        std::filesystem::path file;
        std::function<void()> setUp;
        std::function<void(int)> append;  // the k-th append
        bool tellsTheUser;
    };

    std::vector<Site> Sites() {
        return {
            {"velocity file", dir_ / "sol.vels",
             [] {
                 AddBodyAt("Observer", 20);
                 Module1::Recording.SystemicOn = true;
                 Module1::Recording.SystemicMax = 100;
                 Module1::Recording.SystemicObserver = 1;
             },
             [this](int k) {
                 Module1::Clock.SecondsElapsed = 10.0 * k;
                 engine::VelocityFileService(situation_, prompts_);
             },
             true},
            {"output table", dir_ / "sol.txt",
             [] {
                 AddBodyAt("Sun", 0);
                 AddBodyAt("Earth", 1e9);
                 Module1::Bodies.OutputBody[2] = true;
                 Module1::Recording.OutputOn = true;
                 Module1::Recording.OutputMax = 100;
                 Module1::Recording.OutRx = true;
             },
             [this](int k) {
                 Module1::Clock.SecondsElapsed = 10.0 * k;
                 engine::OutputTableService(situation_, prompts_);
             },
             true},
            {"time-step report", dir_ / "TimeStepReport.dat",
             [] {
                 Module1::Recording.ApproachThreshold = engine::DefaultApproachThresholds();
                 for (int i = 1; i <= 12; ++i) AddBodyAt("B" + std::to_string(i), 1e15 * i);
                 Module1::Bodies.objx[12] = Module1::Bodies.objx[3] + 10;
                 Module1::Recording.TimeStepMedium = 0.25;
                 Module1::Recording.TimeStepReportOn = true;
             },
             [](int k) {
                 Module1::Clock.timescale = 1;  // so the check changes the step again
                 Module1::Clock.SecondsElapsed = 86400.0 * k;
                 engine::AutoTimeStepCheck();
             },
             false},
            {"collision log", dir_ / "collisions.dat", [] {},
             [](int k) {
                 AddBodyAt("A" + std::to_string(k), 0);
                 AddBodyAt("B" + std::to_string(k), 0);
                 Module1::Collisions.CollisionsLogged = 0;
                 Module1::Collisions.CollisionA[1] = Module1::Bodies.objects;
                 Module1::Collisions.CollisionB[1] = Module1::Bodies.objects - 1;
                 engine::HandleCollisions();
             },
             false},
        };
    }

    static void AddBodyAt(const std::string& name, double x) { testsupport::AddBody(name, 1, x, 0, 0); }

    std::string situation_;
    engine::RecordingPrompts prompts_;
    std::vector<std::string> told_;
};

TEST_F(WholeAppendsTest, EarlierBytesStayAndAFullDiskLeavesTheFileAsItWas) {
    for (const Site& site : Sites()) {
        SCOPED_TRACE(site.name);
        Module1::ResetEngineState();
        Module1::Recording = {};
        told_.clear();
        site.setUp();

        // The user's own file, its last line without a line end.
        const std::string own = "my notes\r\nthe last line, no end";
        std::ofstream(site.file, std::ios::binary) << own;
        site.append(1);
        const std::string one = FileBytes(site.file);
        ASSERT_EQ(one.compare(0, own.size() + 2, own + "\r\n"), 0) << one;
        const std::vector<std::string> first = WholeLines(one);
        ASSERT_EQ(first.size(), site.file.extension() == ".txt" ? 4u : 3u);  // the table's header

        // A crash left part of a line; the disk then fills in the next append.
        std::ofstream(site.file, std::ios::binary | std::ios::app) << "cut sho";
        {
            const testsupport::FullDisk disk(9);
            site.append(2);
            EXPECT_GT(disk.Writes(), 0);
        }
        EXPECT_EQ(FileBytes(site.file), one + "cut sho");
        EXPECT_EQ(told_.size(), site.tellsTheUser ? 1u : 0u);

        site.append(3);
        site.append(4);
        const std::string all = FileBytes(site.file);
        ASSERT_EQ(all.compare(0, one.size() + 9, one + "cut sho\r\n"), 0);
        const std::vector<std::string> lines = WholeLines(all);
        ASSERT_EQ(lines.size(), first.size() + 3);
        EXPECT_EQ(lines[first.size()], "cut sho");
        // The later lines are laid out as the first one was.
        for (std::size_t k = first.size() + 1; k < lines.size(); ++k) {
            const std::string& was = first.back();
            EXPECT_EQ(std::count(lines[k].begin(), lines[k].end(), ','), std::count(was.begin(), was.end(), ','))
                << lines[k];
        }
    }
}

// The two appends that do not tell the user (the time-step report and the
// collision log) still leave a trace when their line cannot be written.
TEST_F(WholeAppendsTest, ALineThatCannotBeWrittenIsNotedWhereTheUserIsNotTold) {
    for (const Site& site : Sites()) {
        if (site.tellsTheUser) continue;
        SCOPED_TRACE(site.name);
        Module1::ResetEngineState();
        Module1::Recording = {};
        site.setUp();
        std::filesystem::create_directory(site.file);  // a folder where the file belongs
        // The same failure is counted on its one entry, so count the counts.
        auto noted = [] {
            long long n = 0;
            for (const platform::FailureEntry& e : platform::RecordedFailures()) n += e.count;
            return n;
        };
        const long long before = noted();
        site.append(1);
        EXPECT_TRUE(std::filesystem::is_directory(site.file));
        EXPECT_GT(noted(), before);
    }
}

// Another program holding a file's lock (anyone who may read the file may)
// neither loses a line nor holds the run: each line is kept, the file is
// named once as in use, and once the lock is let go the kept lines come
// first, before a line added after: the file ends as it would have with no
// lock held.
TEST_F(WholeAppendsTest, LinesWaitInOrderWhileAnotherProgramHoldsTheFile) {
    for (const Site& site : Sites()) {
        SCOPED_TRACE(site.name);
        auto fourLines = [&](bool held) {
            Module1::ResetEngineState();
            Module1::Recording = {};
            told_.clear();
            site.setUp();
            std::ofstream(site.file, std::ios::binary | std::ios::trunc) << "my notes\r\n";
            const std::size_t recorded = platform::FailureEntryCount();
            const int holder = held ? ::open(site.file.c_str(), O_RDONLY) : -1;
            if (held) {
                EXPECT_EQ(::flock(holder, LOCK_EX), 0);
            }
            for (int k = 1; k <= 3; ++k) site.append(k);
            if (held) {
                EXPECT_EQ(FileBytes(site.file), "my notes\r\n") << "nothing is written while the lock is held";
                EXPECT_EQ(told_, std::vector<std::string>{}) << "nothing failed";
                int named = 0;
                for (const platform::FailureEntry& e : platform::RecordedFailuresSince(recorded))
                    named += e.what == site.file.string() + " is in use by another program" ? 1 : 0;
                EXPECT_EQ(named, 1) << "the file is named once as in use";
                ::close(holder);
            }
            // Behind what waits the fourth line waits too; the retries add
            // them all.
            site.append(4);
            platform::RetryKeptAppends();
            return FileBytes(site.file);
        };
        const std::string whileHeld = fourLines(true);
        const std::string free = fourLines(false);
        EXPECT_EQ(whileHeld, free);
        EXPECT_EQ(WholeLines(free).size(), site.file.extension() == ".txt" ? 6u : 5u);
    }
}
