/*
 * Exercises the timed recording services of the engine: the velocity file, the output table, the
 * spectrum samples and the automatic time step, with the text and energy helpers behind them. A
 * typical test fills the shared globals Bodies, Recording and Clock, moves Clock.SecondsElapsed
 * forward and calls a service, then checks the counter, the next due time and the bytes on disk.
 * Due times and counters stay in Recording between calls, so the order of the steps inside a test
 * matters. File access and user messages go through RecordingPrompts, whose members a test
 * replaces to simulate a refused or failed write.
 */
#include "engine/recording.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <tuple>
#include <vector>

#include "engine/module1.h"
#include "platform/core/numtext.h"
#include "platform/core/progfolder.h"
#include "support/engine_fixture.h"
#include "support/file_bytes.h"

namespace Module1 {

// Gives each test default recording settings and a situation path in the fixture's directory.
// Messages passed to the failed prompt collect in told, so a test can count how often the user is
// informed.
class RecordingTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Recording is global and outlives a test, so counters, due times and switches left by an
        // earlier one would otherwise decide whether a service acts.
        Recording = {};
        situation_ = (dir_ / "sol.orvl").string();
    }
    // Builds the expected output path independently of engine::BesideSituation: the stem matches
    // situation_, so ".vels" gives sol.vels and "_Copy.txt" gives sol_Copy.txt.
    std::filesystem::path Beside(const std::string& suffix) const { return dir_ / ("sol" + suffix); }

    std::string situation_;
    std::vector<std::string> told;
    // Sets only the failed prompt. With append left unset the services write real files, which the
    // tests read back through FileBytes. The lambda captures this, so the prompts must not outlive
    // the fixture.
    engine::RecordingPrompts Prompts() {
        engine::RecordingPrompts p;
        p.failed = [this](const std::string& t) { told.push_back(t); };
        return p;
    }
};

TEST(ServiceRule, StrictDueMaximumAndSwitch) {
    // A service acts only when it is switched on, count is below max and now is past due. The last
    // row shows that the comparison is signed: -3 is below -2, so negative limits get no special
    // treatment.
    struct Case {
        bool on;
        long long count, max;
        double now, due;
        bool acts;
    } cases[] = {
        {true, 0, 1, 10, 9.5, true},  {true, 0, 1, 10, 10, false},  // strictly after the due time
        {false, 0, 1, 10, 0, false},  {true, 1, 1, 10, 0, false},   // off; at the maximum
        {true, 0, 0, 10, 0, false},   {true, -3, -2, 10, 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::ServiceDue(c.on, c.count, c.max, c.now, c.due), c.acts)
            << c.count << "/" << c.max << " at " << c.now << " due " << c.due;
}

TEST(RecordingNames, BesideTheSituationOnlyWithAPath) {
    EXPECT_EQ(engine::BesideSituation("/a/sol.orvl", ".vels").value(), "/a/sol.vels");
    EXPECT_EQ(engine::BesideSituation("/a/sol.orvl", "_Copy.txt").value(), "/a/sol_Copy.txt");
    // A name without a directory and extension, as an unsaved situation has, yields no path.
    // Callers must handle the empty optional; the file services then write nothing and count
    // nothing.
    EXPECT_FALSE(engine::BesideSituation("New", ".txt"));
    EXPECT_FALSE(engine::BesideSituation(".orvl", ".txt"));
    EXPECT_FALSE(engine::BesideSituation("", ".txt"));
}

TEST(VelocityLineText, FieldsAndTheBlankBeforeANegativeError) {
    // The date is seconds / 86400 + 1721059.5, so one day gives 1721060.5. A non-negative number
    // carries a blank in its sign place, which is why two blanks stand before 12.5 but one before
    // -2.
    EXPECT_EQ(engine::VelocityLine(86400, 12.5, 3), " 1721060.5  12.5 3");
    EXPECT_EQ(engine::VelocityLine(0, -2, -3), " 1721059.5 -2 -3");
    // A fraction below one is printed without its leading zero, so 0.25 becomes .25.
    EXPECT_EQ(engine::VelocityLine(0, 0, 0.25), " 1721059.5  0 .25");
}

TEST_F(RecordingTest, HeaderAndRowOnASmallFixture) {
    const int sun = AddBody("Sun", 333000, 0, 0, 0);
    const int earth = AddBody("Earth", 1, 1.5e11, 0, 0, 0, 29780, 0);
    AddBody("Moon", 0.0123, 1.5e11 + 3.84e8, 0, 0, 0, 30800, 0);
    // Earth's reference resolves by name to body 1, while the Moon's matches no body. Both cases
    // therefore pass through the same header and row.
    Bodies.objref[earth] = "Sun";
    Bodies.objref[3] = "Nowhere";
    Bodies.OutputBody[earth] = true;
    Bodies.OutputBody[3] = true;
    Recording.OutEcc = Recording.OutArgPeri = Recording.OutRx = Recording.OutVx = true;
    // Each selected body contributes its own group of columns, closed by an empty one, hence the
    // double comma. The row must keep the same grouping or its values slide under the wrong
    // headings.
    EXPECT_EQ(engine::OutputHeader(Bodies, Recording),
              "Date,Name,Ecc,Arg ofPeri,Rx,Vx,,Name,Ecc,Arg ofPeri,Rx,Vx,,");
    const std::string row = engine::OutputRow("D", Recording);
    EXPECT_EQ(engine::ElementReference(Bodies, earth), sun);
    EXPECT_EQ(engine::ElementReference(Bodies, 3), 0) << "an unknown reference is body 0";
    EXPECT_EQ(row.rfind("D,Earth,", 0), 0u) << row;
    // Vx is 0 because Earth's 29780 lies along y. The double comma ends Earth's group and Moon
    // follows directly, with no second date.
    EXPECT_NE(row.find(", 150000000000, 0,,Moon,"), std::string::npos) << row;
    EXPECT_EQ(row.substr(row.size() - 2), ",,");
    // With no body selected only the date column remains, in the header and in the row alike.
    Bodies.OutputBody[earth] = Bodies.OutputBody[3] = false;
    EXPECT_EQ(engine::OutputHeader(Bodies, Recording), "Date,");
    EXPECT_EQ(engine::OutputRow("D", Recording), "D,");
}

TEST_F(RecordingTest, ElementReferenceIsTheLastBodyOfThatName) {
    AddBody("Sun", 1, 0, 0, 0);
    AddBody("Sun", 1, 5, 0, 0);
    AddBody("P", 1, 9, 0, 0);
    Bodies.objref[3] = "Sun";
    // Bodies 1 and 2 are both named Sun; the higher index wins, so a search that stops at the
    // first match would change the result.
    EXPECT_EQ(engine::ElementReference(Bodies, 3), 2);
}

TEST_F(RecordingTest, VelocityFileCountsOnlyWhatWasWritten) {
    // Velocities are stored per time step: 20 divided by the timescale of 2 gives the 10 that the
    // expected lines contain.
    AddBody("Observer", 1, 0, 0, 0, 20);
    Clock.timescale = 2;
    Clock.SecondsElapsed = 10;
    Recording.SystemicOn = true;
    Recording.SystemicMax = 5;
    Recording.SystemicObserver = 1;
    Recording.SystemicError = 3;
    ASSERT_TRUE(engine::VelocityFileService(situation_, Prompts()));
    EXPECT_EQ(Recording.SystemicCount, 1);
    // The interval is 0, so the next due time equals the current time. A second call at 10 fails
    // the strict comparison, and any later time passes it.
    EXPECT_EQ(Recording.SystemicNextTime, 10);
    EXPECT_FALSE(engine::VelocityFileService(situation_, Prompts())) << "not strictly past the due time";
    Clock.SecondsElapsed = 11;
    ASSERT_TRUE(engine::VelocityFileService(situation_, Prompts())) << "interval 0 acts every pass";
    EXPECT_EQ(FileBytes(Beside(".vels")), engine::VelocityLine(10, 10, 3) + "\r\n" +
                                          engine::VelocityLine(11, 10, 3) + "\r\n");

    // A failed write leaves the count while the due time advances; the user
    // hears of it once.
    auto p = Prompts();
    // Replaces the real append, so the two failing passes leave the file as it was. Advancing the
    // due time regardless keeps a failing disk from being retried within the same instant.
    p.append = [](const std::string&, const std::string&) { return platform::AppendResult::Failed; };
    for (double t : {12.0, 13.0}) {
        Clock.SecondsElapsed = t;
        EXPECT_FALSE(engine::VelocityFileService(situation_, p));
        EXPECT_EQ(Recording.SystemicNextTime, t);
    }
    EXPECT_EQ(Recording.SystemicCount, 2);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(Beside(".vels").string()), std::string::npos);

    // No situation path: nothing written, nothing counted.
    Clock.SecondsElapsed = 14;
    // The due time is 13 after the failures, so at 14 the service is due and only the missing path
    // stops it.
    EXPECT_FALSE(engine::VelocityFileService("New", Prompts()));
    EXPECT_EQ(Recording.SystemicCount, 2);
    // At the maximum the service is idle.
    Recording.SystemicCount = 5;
    Clock.SecondsElapsed = 20;
    EXPECT_FALSE(engine::VelocityFileService(situation_, Prompts()));
}

TEST_F(RecordingTest, TableHeaderComesWithTheFirstRowAndAgainWhenTheSelectionChanges) {
    AddBody("Sun", 1, 0, 0, 0);
    AddBody("Earth", 1, 1e9, 0, 0);
    // Only Earth is selected, so each row holds a single group with the columns chosen below.
    Bodies.OutputBody[2] = true;
    Recording.OutputOn = true;
    Recording.OutputMax = 10;
    Recording.OutRx = true;
    Clock.SecondsElapsed = 1;
    ASSERT_TRUE(engine::OutputTableService(situation_, Prompts()));
    Clock.SecondsElapsed = 2;
    ASSERT_TRUE(engine::OutputTableService(situation_, Prompts()));
    // Adding a column changes the header text, so the next pass must write the new header before
    // its row.
    Recording.OutRy = true;
    Clock.SecondsElapsed = 3;
    ASSERT_TRUE(engine::OutputTableService(situation_, Prompts()));
    std::vector<std::string> lines;
    std::istringstream in(FileBytes(Beside(".txt")));
    for (std::string l; std::getline(in, l);) {
        // getline splits at the line feed and leaves the carriage return, which proves that each
        // record ends in CR LF; it is stripped before the texts are compared.
        ASSERT_EQ(l.back(), '\r');
        lines.push_back(l.substr(0, l.size() - 1));
    }
    // Three passes give five lines: header, row, row, new header, row. Headers are not counted, so
    // OutputCount is 3.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "Date,Name,Rx,,");
    EXPECT_EQ(lines[3], "Date,Name,Rx,Ry,,");
    EXPECT_NE(lines[1].find(",Earth, 1000000000,,"), std::string::npos) << lines[1];
    EXPECT_EQ(Recording.OutputCount, 3);

    // A file that already holds the current header gets rows only.
    Recording.OutputCopy = true;
    Clock.SecondsElapsed = 4;
    ASSERT_TRUE(engine::OutputTableService(situation_, Prompts()));
    // The copy equals the whole table, including the rows written before OutputCopy was switched
    // on.
    EXPECT_EQ(FileBytes(Beside(".txt")), FileBytes(Beside("_Copy.txt")));
    // The Rx,Ry header found from byte 60 on must also be the last header in the file, so the
    // fourth pass added no other.
    EXPECT_EQ(FileBytes(Beside(".txt")).find("Date,Name,Rx,Ry,,", 60), FileBytes(Beside(".txt")).rfind("Date,"));
}

TEST_F(RecordingTest, DeniedTableAsksAndFollowsTheAnswer) {
    AddBody("Sun", 1, 0, 0, 0);
    Recording.OutputOn = true;
    Recording.OutputMax = 10;
    int refusals = 2;
    std::vector<std::string> asked;
    auto p = Prompts();
    // Refuses as long as refusals is positive, then hands over to the real append. The counter is
    // captured by reference, so setting it again later rearms the same lambda.
    p.append = [&refusals](const std::string& path, const std::string& text) {
        if (refusals > 0) {
            --refusals;
            return platform::AppendResult::Denied;
        }
        return platform::AppendRecord(path, text);
    };
    // Retry (or the close box, which answers the same) until the file opens.
    p.denied = [&asked](const std::string& path) {
        asked.push_back(path);
        return engine::DeniedAnswer::Retry;
    };
    Clock.SecondsElapsed = 1;
    ASSERT_TRUE(engine::OutputTableService(situation_, p));
    // Two refusals lead to two questions about the same path, all within one service call; the
    // pass then succeeds and counts once.
    EXPECT_EQ(asked, std::vector<std::string>(2, Beside(".txt").string()));
    EXPECT_EQ(Recording.OutputCount, 1);
    EXPECT_FALSE(Recording.OutputCancel);

    // Cancel switches the table off and writes nothing.
    refusals = 1;
    p.denied = [](const std::string&) { return engine::DeniedAnswer::Cancel; };
    Clock.SecondsElapsed = 2;
    EXPECT_FALSE(engine::OutputTableService(situation_, p));
    // Cancel clears OutputOn itself, so later passes stay idle until the table is switched on
    // again; OutputCancel records why.
    EXPECT_FALSE(Recording.OutputOn);
    EXPECT_TRUE(Recording.OutputCancel);
    EXPECT_EQ(Recording.OutputCount, 1);
    EXPECT_TRUE(told.empty()) << "a denied access has its own prompt";
}

TEST_F(RecordingTest, TableFailureIsUncountedAndToldOnce) {
    AddBody("Sun", 1, 0, 0, 0);
    Recording.OutputOn = true;
    Recording.OutputMax = 10;
    auto p = Prompts();
    p.append = [](const std::string&, const std::string&) { return platform::AppendResult::Failed; };
    for (double t : {1.0, 2.0}) {
        Clock.SecondsElapsed = t;
        EXPECT_FALSE(engine::OutputTableService(situation_, p));
    }
    EXPECT_EQ(Recording.OutputCount, 0);
    // The due time follows the clock to 2 although nothing was written, while the count stays 0
    // and the second failure adds no message.
    EXPECT_EQ(Recording.OutputNextTime, 2);
    EXPECT_EQ(told.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(Beside(".txt")));
    Clock.SecondsElapsed = 3;
    EXPECT_FALSE(engine::OutputTableService("New", Prompts()));
    EXPECT_EQ(Recording.OutputCount, 0);
}

TEST_F(RecordingTest, SpectrumSampleAdvancesEvenWithoutAPoint) {
    // The velocities differ by (30, -40) per step, a length of 50, which the timescale of 2 turns
    // into 25. Offset and amplitude then give 10.
    AddBody("A", 1, 0, 0, 0, 30);
    AddBody("B", 1, 0, 0, 0, 0, 40);
    Clock.timescale = 2;
    auto& s = Recording;
    s.SpectrumShown = true;
    s.SpectrumOffset = 5;
    s.SpectrumAmplitude = 2;
    Clock.SecondsElapsed = 1;
    auto p = engine::SpectrumSample();
    ASSERT_TRUE(p && p->y);
    EXPECT_EQ(p->x, 0);
    EXPECT_DOUBLE_EQ(*p->y, 10);  // |25 - 5| / 2
    // The next sample is due one day after this one: 1 + 86400. The repeated call at the same time
    // therefore returns nothing.
    EXPECT_DOUBLE_EQ(s.SpectrumNextTime, 86401);
    EXPECT_FALSE(engine::SpectrumSample());

    s.SpectrumAmplitude = 0;
    s.SpectrumPeriodDays = 32767;
    Clock.SecondsElapsed = 1e5;
    p = engine::SpectrumSample();
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->y) << "amplitude 0 draws nothing";
    // The first sample used x 0 and this one x 1. The position advances even without a y value, so
    // a gap keeps its width on the axis.
    EXPECT_EQ(s.SpectrumSampleX, 2);
    // 32767 days are 2831068800 seconds, above the signed 32-bit limit of 2147483647, so the
    // product must be formed in floating point.
    EXPECT_DOUBLE_EQ(s.SpectrumNextTime, 1e5 + 32767.0 * 86400) << "no 32-bit overflow";

    s.SpectrumSampleX = INT16_MAX;
    // Makes the next sample due without moving the clock.
    s.SpectrumNextTime = 0;
    EXPECT_EQ(engine::SpectrumSample()->x, INT16_MAX);
    EXPECT_EQ(s.SpectrumSampleX, INT16_MAX) << "x stops at the largest 16-bit value";
    s.SpectrumObjB = 7;  // beyond the table
    s.SpectrumNextTime = 0;
    EXPECT_FALSE(engine::SpectrumSample()->y);
}

TEST(EnergyTexts, MantissaAndExponent) {
    struct Case {
        double e;
        const char* mantissa;
        const char* exponent;
    } cases[] = {
        {-2.65e33, "-2.65", "+33"},  {4.2e-7, " 4.2", "-7"},   {1e100, " 1", "+100"},
        {-3.5e-150, "-3.5", "-150"}, {123456, " 1.23456", "+5"}, {0, "0", "0"},
    };
    for (const Case& c : cases) {
        const auto t = engine::EnergyText(c.e);
        ASSERT_TRUE(t) << c.e;
        EXPECT_EQ(t->mantissa, c.mantissa) << c.e;
        EXPECT_EQ(t->exponent, c.exponent) << c.e;
    }
    // Neither NaN nor infinity has a mantissa and exponent to show, so callers get an empty
    // optional.
    EXPECT_FALSE(engine::EnergyText(std::nan("")));
    EXPECT_FALSE(engine::EnergyText(HUGE_VAL));
}

TEST_F(RecordingTest, EnergySumsPairsWithBodyOneAndSkipsZeroDistance) {
    EXPECT_EQ(engine::SystemEnergy(Bodies, 1), 0);
    AddBody("Sun", 1, 0, 0, 0);
    AddBody("P", 1, 1e9, 0, 0, 1000);
    // Q is left out completely: its distance to body 1 is zero, so the potential would divide by
    // zero, and its kinetic energy is missing from the sum too. Counting it would shift the result
    // by about 1e-4 of its value, far beyond the tolerance.
    AddBody("Q", 1, 0, 0, 0, 5);  // at body 1's place
    const double m = 5.97369125232006e24;
    // Kinetic energy of P plus its potential with body 1. The pair P and Q, also 1e9 apart, adds
    // nothing, because only pairs with body 1 count.
    const double expected = 0.5 * m * 1e6 + m * -6.6725985e-11 * m / 1e9;
    EXPECT_NEAR(engine::SystemEnergy(Bodies, 1), expected, std::fabs(expected) * 1e-12);
}

TEST_F(RecordingTest, ApproachCountAndBranch) {
    engine::RecordingSettings s;
    s.ApproachThreshold = engine::DefaultApproachThresholds();
    // Spacing of 1e15 keeps the bodies far apart, so only the pair a case moves together can count
    // as an approach.
    for (int i = 1; i <= 12; ++i) AddBody("B" + std::to_string(i), 1, 1e15 * i, 0, 0);
    const double d11 = s.ApproachThreshold[9];
    struct Case {
        int watched;
        double distance;
        int count;
    } cases[] = {
        {11, std::nextafter(d11, 0.0), 1}, {11, d11, 0}, {11, d11 * 1.01, 0},
        {10, 1.0, 0},  // body 10 is never compared
        {2, 1.0, 1},
    };
    for (const Case& c : cases) {
        // At the origin, so the distance is exact.
        const double home = Bodies.objx[c.watched];
        Bodies.objx[c.watched] = 0;
        Bodies.objx[12] = c.distance;
        const auto r = engine::CountApproaches(Bodies, s.ApproachThreshold);
        // Puts the watched body back so that the next case again starts with a single close pair;
        // body 12 is overwritten each time.
        Bodies.objx[c.watched] = home;
        EXPECT_EQ(r.count, c.count) << c.watched << " at " << c.distance;
        // Without an approach the pair is reported as 0 and 0, which is no valid body index here.
        EXPECT_EQ(r.p, c.count ? c.watched : 0);
        EXPECT_EQ(r.q, c.count ? 12 : 0);
    }

    s.TimeStepFast = 100;
    s.TimeStepMedium = 10;
    s.TimeStepSlow = 1;
    // One approach selects the medium step and moves either way: 40 / 10 divides by 4, 10 / 5
    // multiplies by 2. Two select the slow step, which only shortens; zero or three select the
    // fast step, which only lengthens, so 200 stays although the target is 100.
    struct Step {
        int count;
        double dt;
        bool change, divide;
        double factor;
    } steps[] = {
        {1, 40, true, true, 4},     {1, 5, true, false, 2},   {1, 10, false, false, 0},
        {2, 4, true, true, 4},      {2, 0.5, false, false, 0}, {0, 25, true, false, 4},
        {3, 25, true, false, 4},    {0, 200, false, false, 0},
    };
    for (const Step& c : steps) {
        const auto ch = engine::ChooseStep(c.count, c.dt, s);
        ASSERT_EQ(ch.has_value(), c.change) << c.count << " " << c.dt;
        if (!ch) continue;
        EXPECT_EQ(ch->divide, c.divide);
        EXPECT_DOUBLE_EQ(ch->factor, c.factor);
    }
    // A target of zero or less disables the change in each branch; otherwise the factor would be
    // infinite, zero or negative.
    for (double target : {0.0, -5.0}) {
        s.TimeStepMedium = s.TimeStepSlow = s.TimeStepFast = target;
        for (int count : {0, 1, 2}) EXPECT_FALSE(engine::ChooseStep(count, 7, s)) << target;
    }
}

TEST_F(RecordingTest, CheckChangesTheStepAndReportsThePair) {
    Recording.ApproachThreshold = engine::DefaultApproachThresholds();
    for (int i = 1; i <= 12; ++i) AddBody("B" + std::to_string(i), 1, 1e15 * i, 0, 0);
    // Places body 12 ten units from body 3, the only close pair, so the check takes the medium
    // branch and names B3 and B12.
    Bodies.objx[12] = Bodies.objx[3] + 10;
    Recording.TimeStepMedium = 0.25;
    Recording.TimeStepReportOn = true;
    Clock.SecondsElapsed = 86400;
    ASSERT_TRUE(engine::AutoTimeStepCheck());
    EXPECT_DOUBLE_EQ(Clock.timescale, 0.25);
    EXPECT_EQ(Recording.ApproachCount, 1);
    const std::string report = FileBytes(dir_ / "TimeStepReport.dat");
    EXPECT_EQ(report, engine::TimeStepReportLine(86400, MakeDateText(86400), "B3", "B12") + "\r\n");
    EXPECT_EQ(engine::TimeStepReportLine(5, "D", "", ""), " 5, D, , ");
    EXPECT_FALSE(engine::AutoTimeStepCheck()) << "the step is already the medium one";
}

// The report of a change goes to the window side (the main window in the
// program), with the time, its date text and the pair the check counted.
TEST_F(RecordingTest, TheReportOfAChangeGoesToTheWindowSide) {
    // Records the arguments instead of writing a file, which shows that the engine passes body
    // indices and leaves the lookup of names to the receiver.
    struct ReportHooks : RecordingHooks {
        std::vector<std::tuple<double, std::string, int, int>> reports;
        void WriteTimeStepReport(double seconds, const std::string& date, int p, int q) override {
            reports.emplace_back(seconds, date, p, q);
        }
    } window;
    engine::SetHooks(&window);
    Recording.ApproachThreshold = engine::DefaultApproachThresholds();
    for (int i = 1; i <= 12; ++i) AddBody("B" + std::to_string(i), 1, 1e15 * i, 0, 0);
    Bodies.objx[12] = Bodies.objx[3] + 10;
    Recording.TimeStepMedium = 0.25;
    Recording.TimeStepReportOn = true;
    Clock.SecondsElapsed = 86400;
    ASSERT_TRUE(engine::AutoTimeStepCheck());
    ASSERT_EQ(window.reports.size(), 1u);
    EXPECT_EQ(window.reports[0], std::make_tuple(86400.0, MakeDateText(86400), 3, 12));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "TimeStepReport.dat")) << "the window side writes it";
    // The standing hooks go back in before the local window object goes out of scope.
    engine::SetHooks(&hooks);
}

// A change lands the step exactly on its target (1000 s / (1000 / 60) is
// 59.99999999999999, which the next check would divide again), with one
// report line; later checks find nothing to do and write nothing.
TEST_F(RecordingTest, TheStepLandsOnItsTargetAndStaysThere) {
    struct Case {
        int approaches;  // 0: fast, 1: medium, 2: slow
        double start, target;
    } cases[] = {
        {1, 1000, 60}, {1, 3600, 60}, {1, 7, 60},   {1, 60, 60},     {1, 0.3, 60},  {1, 1e7, 60},
        {1, 1000, 0.1}, {2, 1000, 7}, {2, 86400, 90}, {0, 1, 3600}, {0, 0.1, 0.7}, {0, 3, 1e6},
    };
    for (const Case& c : cases) {
        // Every case starts from an empty table and a fresh Recording, and the old report is
        // removed so that its line count belongs to this case alone.
        ResetEngineState();
        Recording = {};
        std::filesystem::remove(dir_ / "TimeStepReport.dat");
        Recording.ApproachThreshold = engine::DefaultApproachThresholds();
        // Velocity scales with the step and mass with its square, so these start values mean the
        // same physical body whatever the step: 1 per second and 1e-3.
        for (int i = 1; i <= 14; ++i) AddBody("B" + std::to_string(i), 1e-3 * c.start * c.start, 1e15 * i, 0, 0, c.start);
        // With two approaches, bodies 12 and 13 share one place near body 3, yet their own pair is
        // not counted: a count of three would take the fast branch, which does not shorten the
        // step.
        for (int k = 0; k < c.approaches; ++k) Bodies.objx[12 + k] = Bodies.objx[3] + 10;
        Clock.timescale = c.start;
        // All three targets are equal, so the approach count decides only which directions of
        // change are allowed.
        Recording.TimeStepFast = Recording.TimeStepMedium = Recording.TimeStepSlow = c.target;
        Recording.TimeStepReportOn = true;
        const bool changes = c.start != c.target;
        EXPECT_EQ(engine::AutoTimeStepCheck(), changes) << c.start << " -> " << c.target;
        // Compared exactly on purpose; a step off by one rounding would trigger another change in
        // the loop below. The rescaled body values need only be close.
        EXPECT_EQ(Clock.timescale, c.target) << c.start << " -> " << c.target;
        EXPECT_NEAR(Bodies.objvx[1], c.target, 1e-12 * c.target) << "per-step values follow the step";
        EXPECT_NEAR(Bodies.objmass[1], 1e-3 * c.target * c.target, 1e-15 * c.target * c.target);
        for (int again = 0; again < 5; ++again) {
            EXPECT_FALSE(engine::AutoTimeStepCheck()) << c.start << " -> " << c.target;
            EXPECT_EQ(Clock.timescale, c.target);
        }
        const std::string report = FileBytes(dir_ / "TimeStepReport.dat");
        EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), changes ? 1 : 0) << c.start << " -> " << c.target;
    }
}

// The automatic control rescales through the same checked procedures: a step
// a stored value would not survive changes nothing and writes no report.
TEST_F(RecordingTest, AnAutomaticStepTheSituationWouldNotSurviveChangesNothing) {
    Recording.ApproachThreshold = engine::DefaultApproachThresholds();
    for (int i = 1; i <= 12; ++i) AddBody("B" + std::to_string(i), 1, 1e15 * i, 0, 0);
    Bodies.objx[12] = Bodies.objx[3] + 10;
    const double tiny = std::numeric_limits<double>::denorm_min();
    // The step would go from 1 to 0.25, a factor of 4, and the smallest positive double divided by
    // 16 rounds to 0.
    Bodies.objmass[5] = tiny;  // divided by the factor's square it is 0
    Recording.TimeStepMedium = 0.25;
    Recording.TimeStepReportOn = true;
    EXPECT_FALSE(engine::AutoTimeStepCheck());
    // The timescale keeps its old value along with the mass: the change is refused as a whole,
    // since a half-rescaled table would mix two step lengths.
    EXPECT_EQ(Clock.timescale, 1);
    EXPECT_EQ(Bodies.objmass[5], tiny);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "TimeStepReport.dat"));
}

}  // namespace Module1
