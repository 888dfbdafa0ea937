// The autopilot's Release Probe and Create Objects commands: the numbers of
// a launch, a batch from a known random sequence, and every refusal leaving
// the table as it was.
#include "engine/autopilot_bodies.h"

#include <cmath>
#include <string>

#include "engine/autopilot.h"
#include "engine/orbital.h"
#include "platform/core/random.h"
#include "support/engine_fixture.h"

namespace engine {

namespace {

// A column-exact line: each (column, text) put in place on a padded line.
std::string Line(const std::string& word, std::initializer_list<std::pair<int, std::string>> fields) {
    // Builds the date and command word, then pads to 44 characters so that the first field can
    // start at column 45. Columns count from 1 and string offsets from 0, hence the subtraction
    // below: column 45 is offset 44.
    std::string s = Module1::MakeDateText(1000) + " " + word;
    s.resize(44, ' ');
    for (const auto& [column, text] : fields) {
        const auto at = static_cast<std::size_t>(column - 1);
        // The line grows with blanks first, because replace throws when its start lies beyond the
        // end of the string.
        if (s.size() < at + text.size()) s.resize(at + text.size(), ' ');
        s.replace(at, text.size(), text);
    }
    return s;
}

// Places the arguments of a Release Probe line at their columns. The colour is fixed at 255; an
// empty argument leaves its field blank, which is how a missing name is tested.
std::string Probe(const std::string& from, const std::string& name, const std::string& mass,
                  const std::string& deduct, const std::string& az, const std::string& alt, const std::string& size) {
    return Line("Release Probe", {{45, from}, {67, name}, {87, "255"}, {107, mass}, {137, deduct}, {157, az},
                                  {177, alt}, {197, size}});
}

class AutopilotBodiesTest : public EngineTest {};

// Runs the same launch at time scales 1 and 10. Stored masses carry the square of the scale and
// stored speeds the scale itself: at 10 the ship's 2 Earth masses are stored as 200, and the probe
// takes 100 of them.
TEST_F(AutopilotBodiesTest, ProbeLeavesAlongItsLineAtEscapeSpeed) {
    for (const double ts : {1.0, 10.0}) {
        SCOPED_TRACE(ts);
        Module1::ResetAllState();
        Module1::Clock.timescale = ts;
        // A hidden releaser (negative size) 2000 m across.
        const int ship = AddBody("Ship", 2 * ts * ts, 5, 6, 7, 1, 2, 3, -2000);
        Module1::Bodies.objref[ship] = "Earth";
        Module1::Bodies.ObjThrustOn[ship + 1] = true;  // left from a deleted body
        const BodiesAdded r = ReleaseProbe(Probe("Ship", "P", "1", "1", "90", "0", "1000"));
        ASSERT_EQ(r.refusal, "");
        // The slot in r.first is read below, so the test stops here if no probe was made.
        ASSERT_EQ(r.created, 1);
        const auto& t = Module1::Bodies;
        const int p = r.first;
        EXPECT_EQ(t.objname[p], "P");
        EXPECT_EQ(t.objcolor[p], 255);
        EXPECT_EQ(t.objref[p], "Earth");
        EXPECT_DOUBLE_EQ(t.objmass[p], 1 * ts * ts);
        EXPECT_DOUBLE_EQ(t.objmass[ship], 1 * ts * ts);
        // Sum of the radii by their magnitudes: 1000 + 500 m along +y.
        EXPECT_NEAR(t.objx[p], 5, 1e-9);
        EXPECT_NEAR(t.objy[p], 6 + 1500, 1e-9);
        // The probe starts 1500 m from the ship's centre with 1.1 times the escape speed of the
        // ship's full mass before the deduction, 2 Earth masses.
        const double v = 1.1 * Module1::ComputeEscapeVelocity(2, 1500);
        // The ship's own speed of 2 is taken off first and the rest divided by the time scale,
        // which brings the stored value back to metres per second. The tolerance is relative
        // because the speed is large.
        EXPECT_NEAR((t.objvy[p] - 2) / ts, v, v * 1e-6);
        EXPECT_NEAR(t.objvx[p], 1, 1e-6 * v);
        EXPECT_FALSE(t.ObjThrustOn[p]);
    }
}

// One launch covers three rules: a blank name becomes "x", the requested mass 5 is limited to the
// ship's 3, and the deduction takes that limited mass, leaving the ship with 0 and not -2.
TEST_F(AutopilotBodiesTest, ProbeNameAndMassRules) {
    AddBody("Ship", 3, 0, 0, 0);
    BodiesAdded r = ReleaseProbe(Probe("Ship", "", "5", "1", "0", "0", "0"));
    ASSERT_EQ(r.created, 1);
    EXPECT_EQ(Module1::Bodies.objname[r.first], "x");
    EXPECT_EQ(Module1::Bodies.objmass[r.first], 3);  // no heavier than its releaser
    EXPECT_EQ(Module1::Bodies.objmass[1], 0);
}

TEST_F(AutopilotBodiesTest, RefusedProbesAddNothing) {
    AddBody("Ship", 1, 0, 0, 0);
    struct Case {
        const char* what;
        std::string line;
    };
    const Case cases[] = {
        {"no such releaser", Probe("Nobody", "P", "1", "0", "0", "0", "0")},
        {"negative mass: no speed", Probe("Ship", "P", "-5", "0", "0", "0", "0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BodiesAdded r = ReleaseProbe(c.line);
        EXPECT_NE(r.refusal, "");
        EXPECT_EQ(r.created, 0);
        EXPECT_EQ(Module1::Bodies.objects, 1);
    }
    // Makes the table look full and names the last slot, so the releaser is found and the lack of
    // room is what remains to refuse.
    Module1::Bodies.objects = MaxBodyIndex;
    Module1::Bodies.objname[MaxBodyIndex] = "Full";
    EXPECT_NE(ReleaseProbe(Probe("Full", "P", "1", "0", "0", "0", "0")).refusal, "");
    EXPECT_EQ(Module1::Bodies.objects, MaxBodyIndex);
}

// Builds a Create Objects line with fields 20 columns apart. From column 105 to 405 each value is
// followed by its spread in percent: size, semi-major axis, eccentricity, inclination, mass,
// ascending node, periapsis and mean anomaly. Units and colour close the line.
std::string Batch(const std::string& count, const std::string& reference, const std::string& massUnit,
                  const std::string& spread = "10") {
    return Line("Create Objects", {{45, "Rock"},
                                   {65, reference},
                                   {85, count},
                                   {105, "2"},
                                   {125, spread},
                                   {145, "1"},
                                   {165, spread},
                                   {185, "0.1"},
                                   {205, spread},
                                   {225, "90"},
                                   {245, spread},
                                   {265, "1"},
                                   {285, spread},
                                   {305, "10"},
                                   {325, spread},
                                   {345, "20"},
                                   {365, spread},
                                   {385, "30"},
                                   {405, spread},
                                   {425, "AU"},
                                   {445, massUnit},
                                   {465, "object"},
                                   {485, "degrees"},
                                   {505, "65280"}});
}

// Overwrites a whole 20-column field: the text is padded with blanks and cut to 20, so nothing of
// a longer old value stays behind and the later columns do not move. The line must already reach
// that column.
std::string WithField(std::string line, int column, const std::string& text) {
    line.replace(static_cast<std::size_t>(column - 1), 20, (text + std::string(20, ' ')).substr(0, 20));
    return line;
}

// Recomputes every value of the batch from the same random numbers the command will use. The order
// of the draws is part of what is checked: one draw more, less or out of turn shifts the results
// that follow.
TEST_F(AutopilotBodiesTest, BatchFollowsTheRandomSequence) {
    AddBody("Sun", 332946, 0, 0, 0);
    AddBody("rock", 1, 1e12, 0, 0);
    Module1::Clock.timescale = 10;
    platform::Randomize(7);
    std::vector<double> draws;
    // Eight draws for each of the two bodies. The generator is then seeded again with 7, so the
    // command starts from the first of them.
    for (int k = 0; k < 16; ++k) draws.push_back(static_cast<double>(platform::Rnd()));
    platform::Randomize(7);
    const BodiesAdded r = CreateObjectsFromLine(Batch("2", "Sun", "Jupiter"));
    ASSERT_EQ(r.refusal, "");
    ASSERT_EQ(r.created, 2);
    const auto& t = Module1::Bodies;
    // The first finds "rock" in another case mix; the second finds the first.
    EXPECT_EQ(t.objname[3], "Rock 3");
    EXPECT_EQ(t.objname[4], "Rock 4");
    // Maps a draw from 0 to 1 onto a factor for a 10 percent spread: 0 gives 1.1, 0.5 gives 1 and
    // values near 1 approach 0.9. Body b owns draws 8b to 8b + 7.
    auto spread = [&](int body, int draw) { return 1 + (0.1 - 0.2 * draws[static_cast<std::size_t>(8 * body + draw)]); };
    const double pi = 3.14159265358979;
    for (int b = 0; b < 2; ++b) {
        const int n = 3 + b;
        // Jupiter's mass in Earth masses, times the spread, times 100 for the square of time scale
        // 10. Mass takes the first draw although its field comes fifth in the line.
        EXPECT_DOUBLE_EQ(t.objmass[n], 314.483728404982 * spread(b, 0) * 100);
        // The semi-major axis is kept in kilometres, so the astronomical unit in metres is divided
        // by 1000, while the size further down is stored in metres. The angles are stored in
        // radians.
        EXPECT_DOUBLE_EQ(t.ElemSemiMajorAxis[n], 149597870691.0 / 1000 * spread(b, 1));
        EXPECT_DOUBLE_EQ(t.ElemEccentricity[n], 0.1 * spread(b, 2));
        EXPECT_DOUBLE_EQ(t.ElemInclination[n], 90.0 / 180 * pi * spread(b, 3));
        EXPECT_DOUBLE_EQ(t.ElemArgPeriapsis[n], 20.0 / 360 * pi * 2 * spread(b, 4));
        EXPECT_DOUBLE_EQ(t.ElemLonAscNode[n], 10.0 / 360 * pi * 2 * spread(b, 5));
        EXPECT_DOUBLE_EQ(t.ElemMeanAnomaly[n], 30.0 / 360 * pi * 2 * spread(b, 6));
        EXPECT_DOUBLE_EQ(t.objsize[n], 2 * spread(b, 7) * 1000);
        EXPECT_EQ(t.ElementsRefIndex[n], 1);
        EXPECT_EQ(t.objref[n], "Sun");
        EXPECT_EQ(t.objcolor[n], 65280);
        // Placed on an orbit about the Sun, about an AU out.
        EXPECT_NEAR(std::hypot(t.objx[n], t.objy[n], t.objz[n]) / 149597870691.0, 1, 0.25);
    }
}

// A batch whose reference is "Floating" or blank goes about the floating
// focus point, whatever element reference the slots held; with every mass 0
// its bodies rest on their orbits' points, moving with the floating point.
TEST_F(AutopilotBodiesTest, BatchWithoutAReferenceGoesAboutTheFloatingPoint) {
    for (const std::string reference : {"Floating", ""}) {
        for (const bool massless : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "\"" << reference << "\", massless " << massless);
            Module1::ResetAllState();
            auto& t = Module1::Bodies;
            // The floating point gets a place and a speed of its own, so bodies wrongly laid out
            // around the origin or the Sun would miss the distance check.
            t.objx[0] = 3e11;
            t.objy[0] = -1e11;
            t.objvx[0] = 40;
            t.objvy[0] = -7;
            AddBody("Sun", 332946, 0, 0, 0);
            // Slots 2 to 4 are those the batch will fill; the leftover 1 would tie the new bodies
            // to the Sun if it were not overwritten.
            for (int i = 2; i <= 4; ++i) t.ElementsRefIndex[i] = 1;  // left by earlier bodies
            std::string line = Batch("3", reference, "Earth");
            if (massless) line = WithField(line, 265, "0");
            const BodiesAdded r = CreateObjectsFromLine(line);
            ASSERT_EQ(r.refusal, "");
            ASSERT_EQ(r.created, 3);
            for (int n = 2; n <= 4; ++n) {
                SCOPED_TRACE(n);
                EXPECT_EQ(t.ElementsRefIndex[n], 0);
                // The reference text is kept as it was typed, blank included, although both
                // spellings lead to slot 0.
                EXPECT_EQ(t.objref[n], reference);
                // Zero masses can turn an orbit formula into a division by zero; a NaN or infinity
                // must not reach the table.
                for (const double v : {t.objx[n], t.objy[n], t.objz[n], t.objvx[n], t.objvy[n], t.objvz[n]})
                    EXPECT_TRUE(std::isfinite(v)) << v;
                const double d = std::hypot(t.objx[n] - t.objx[0], t.objy[n] - t.objy[0], t.objz[n] - t.objz[0]);
                EXPECT_NEAR(d / 149597870691.0, 1, 0.25);
                if (massless) {
                    // Without mass there is no orbital speed to add, so the velocities equal the
                    // floating point's exactly and need no tolerance.
                    EXPECT_EQ(t.objvx[n], t.objvx[0]);
                    EXPECT_EQ(t.objvy[n], t.objvy[0]);
                    EXPECT_EQ(t.objvz[n], t.objvz[0]);
                } else {
                    EXPECT_NE(t.objvy[n], t.objvy[0]);
                }
            }
        }
    }
}

// The table is not reset between cases, so the count of 1 also shows that no earlier refusal left
// a body behind.
TEST_F(AutopilotBodiesTest, RefusedBatchesAddNothing) {
    AddBody("Sun", 332946, 0, 0, 0);
    struct Case {
        const char* what;
        std::string line;
    };
    const Case cases[] = {
        {"no such reference", Batch("2", "Nobody", "Earth")},
        {"the floating point in another case mix", Batch("2", "floating", "Earth")},
        {"the batch's own name as reference", Batch("2", "Rock", "Earth")},
        {"unknown mass unit", Batch("2", "Sun", "Moon")},
        {"no room", Batch("10000", "Sun", "Earth")},
        {"a value beyond range", Batch("1", "Sun", "Earth", "1E308")},
        // Finite as typed, but not once scaled by the time step squared.
        {"a mass beyond range as stored", WithField(Batch("1", "Sun", "Earth", "0"), 265, "1E+400")},
        {"a mass beyond range as stored", WithField(Batch("1", "Sun", "Earth", "0"), 265, "1E+307")},
    };
    // Needed by the last case in the table: 1E+307 fits a double, but times 10 squared it is
    // 1E+309, beyond the limit of about 1.8E+308. The lines are plain text, so setting the scale
    // after building them is early enough.
    Module1::Clock.timescale = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BodiesAdded r = CreateObjectsFromLine(c.line);
        EXPECT_NE(r.refusal, "");
        EXPECT_EQ(Module1::Bodies.objects, 1);
    }
    // Release Probe refuses the same mass.
    EXPECT_NE(ReleaseProbe(Probe("Sun", "P", "1E+400", "0", "0", "0", "0")).refusal, "");
    EXPECT_EQ(Module1::Bodies.objects, 1);
    // A count of zero yields no bodies; whether it is also reported as a refusal is left open
    // here.
    EXPECT_EQ(CreateObjectsFromLine(Batch("0", "Sun", "Earth")).created, 0);
}

}  // namespace

}  // namespace engine
