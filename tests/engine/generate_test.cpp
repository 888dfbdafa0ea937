/*
 * Checks how GenerateBodies turns a CreateObjectsForm into new bodies at the end of the global
 * Bodies table, along with GaussianRandom and UniqueCreatedName. A test takes a form, alters a few
 * boxes, runs the batch, then reads the refusal text and count from the result and the new bodies
 * from their slots. The state is global, so tests that run several cases clear or rewind it before
 * each. Expected values follow the table's units: semi-major axes in kilometres, generated angles
 * in radians, positions and sizes in metres, velocities scaled by the time step and masses by its
 * square.
 */
#include "engine/generate.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/orbital.h"
#include "platform/core/random.h"
#include "support/engine_fixture.h"

using engine::CreateObjectsForm;
using engine::CreateParam;
using engine::GenerateBodies;
using engine::LengthUnit;
using engine::MassUnit;
using engine::SpreadKind;
using engine::UniqueCreatedName;
using Module1::Bodies;

namespace {

constexpr double kPi = 3.14159265358979;
// One AU in kilometres, 149597870.691, the unit semi-major axes are stored in. Positions are in
// metres, so comparisons with them multiply by 1000 again.
constexpr double kAuKm = 149597870691.0 / 1000;

// A form with every spread 0 and plain values: one body on a 1 AU orbit of
// eccentricity 0.1 about "Sun".
CreateObjectsForm PlainForm() {
    // The count, units and spread kinds stay at the form's defaults. A test that leaves them alone
    // gets one body, with the axis in AU, the size as a radius in km, the angles in degrees and a
    // uniform percentage spread.
    CreateObjectsForm f;
    f.reference = "Sun";
    f.value[engine::ParamSlot(CreateParam::SemiMajorAxis)] = "1";
    f.value[engine::ParamSlot(CreateParam::Size)] = "1";
    f.value[engine::ParamSlot(CreateParam::Eccentricity)] = "0.1";
    f.value[engine::ParamSlot(CreateParam::Inclination)] = "10";
    f.value[engine::ParamSlot(CreateParam::Mass)] = "1";
    f.value[engine::ParamSlot(CreateParam::LonAscNode)] = "20";
    f.value[engine::ParamSlot(CreateParam::ArgPeriapsis)] = "30";
    f.value[engine::ParamSlot(CreateParam::MeanAnomaly)] = "40";
    // With no spread a draw lands on the typed value itself, so tests can compare against exact
    // numbers and widen just the box they study.
    for (auto& s : f.spread) s = "0";
    return f;
}

}  // namespace

class GenerateTest : public EngineTest {
protected:
    // The fixed seed makes the random tests repeatable: a statistical bound that holds once holds
    // on each run, until the order or number of draws changes.
    void SetUp() override {
        EngineTest::SetUp();
        platform::Randomize(12345);
    }
    // Returns the slot index, which is 1 when the table was empty. The Sun stands at the origin,
    // so positions of bodies created about it are also their offsets from it.
    int Sun() { return AddBody("Sun", 332946.050894784, 0, 0, 0); }
};

// A deviation of 0 must return the mean exactly, not merely close to it. For the rest, 20000 draws
// with deviation 2 give the sample mean a standard error of 2 / sqrt(20000), about 0.014, so the
// 0.05 bound leaves roughly 3.5 standard errors.
TEST_F(GenerateTest, GaussianRandomFollowsMeanAndDeviation) {
    EXPECT_EQ(Module1::GaussianRandom(3.5, 0), 3.5);
    const int n = 20000;
    double sum = 0, sq = 0;
    for (int k = 0; k < n; ++k) {
        const double v = Module1::GaussianRandom(5, 2);
        sum += v;
        sq += v * v;
    }
    const double mean = sum / n;
    EXPECT_NEAR(mean, 5, 0.05);
    // The deviation comes from the mean of the squares less the square of the mean, which needs
    // just the two running sums and no stored samples.
    EXPECT_NEAR(std::sqrt(sq / n - mean * mean), 2, 0.05);
}

TEST_F(GenerateTest, SeededBatchNamesCountReferencesAndOrbits) {
    const int sun = Sun();
    AddBody("Earth", 1, 1.5e11, 0, 0);
    AddBody("Mars", 0.1, 2.3e11, 0, 0);
    AddBody("Venus", 0.8, 1.1e11, 0, 0);
    auto f = PlainForm();
    f.count = "3";
    f.spread[engine::ParamSlot(CreateParam::MeanAnomaly)] = "100";  // random mean anomalies

    const auto out = GenerateBodies(f);
    EXPECT_TRUE(out.refusal.empty()) << out.refusal;
    EXPECT_EQ(out.created, 3);
    EXPECT_EQ(Bodies.objects, 7);
    // Four bodies stand before the batch, so the new ones take slots 5 to 7. The first finds
    // "Object" free; the next two clash with it and get their own slot index appended, not a
    // running number within the batch.
    EXPECT_EQ(Bodies.objname[5], "Object");
    EXPECT_EQ(Bodies.objname[6], "Object 6");
    EXPECT_EQ(Bodies.objname[7], "Object 7");
    // The windows are refreshed once for the whole batch, not once for each body.
    EXPECT_EQ(hooks.refreshes, 1);
    EXPECT_EQ(hooks.labelResets, 1);

    std::vector<double> anomalies;
    for (int i = 5; i <= 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Bodies.objref[i], "Sun");
        EXPECT_EQ(Bodies.ElementsRefIndex[i], sun);
        EXPECT_EQ(Bodies.objcolor[i], engine::DefaultCreateColor);
        EXPECT_EQ(Bodies.objmass[i], 1);
        EXPECT_EQ(Bodies.objsize[i], 2000);  // radius 1 km
        // Read this before ComputeOrbitalElements runs: GenerateBodies leaves radians in the slot,
        // and the recomputation overwrites them with degrees, hence the conversion in the last
        // comparison of this loop. A spread of 100 percent about 40 degrees allows values above 0
        // and up to 80 degrees.
        const double ma = Bodies.ElemMeanAnomaly[i];
        EXPECT_GT(ma, 0);
        EXPECT_LE(ma, 2 * 40 * kPi / 180);
        anomalies.push_back(ma);
        // Placed on the orbit the form asked for.
        Module1::ComputeOrbitalElements(i, sun);
        EXPECT_NEAR(Bodies.ElemSemiMajorAxis[i] / kAuKm, 1, 1e-9);
        EXPECT_NEAR(Bodies.ElemEccentricity[i], 0.1, 1e-9);
        EXPECT_NEAR(Bodies.ElemInclination[i], 10, 1e-7);
        EXPECT_NEAR(Bodies.ElemMeanAnomaly[i], ma * 180 / kPi, 1e-6);
    }
    EXPECT_NE(anomalies[0], anomalies[1]);

    // The same seed draws the same batch again.
    Module1::ResetAllState();
    // The table is rebuilt with the same four bodies so that the second batch lands in slots 5 to
    // 7 again, and the seed is set last, right before the draws.
    Sun();
    AddBody("Earth", 1, 1.5e11, 0, 0);
    AddBody("Mars", 0.1, 2.3e11, 0, 0);
    AddBody("Venus", 0.8, 1.1e11, 0, 0);
    platform::Randomize(12345);
    GenerateBodies(f);
    // Exact equality is right here: the same seed and the same form must repeat the same
    // arithmetic, so no tolerance is wanted.
    for (int i = 5; i <= 7; ++i) EXPECT_EQ(Bodies.ElemMeanAnomaly[i], anomalies[static_cast<std::size_t>(i - 5)]);
}

TEST_F(GenerateTest, BarycentreLeavesTheNewBodyOut) {
    const int sun = Sun();
    const double planetMass = 100000;
    AddBody("Planet", planetMass, 7.5e10, 0, 0, 0, 1000, 0);
    // This reference is what makes the planet count towards the barycentre of the Sun's system.
    Bodies.objref[2] = "Sun";
    auto f = PlainForm();
    f.value[engine::ParamSlot(CreateParam::Eccentricity)] = "0";
    f.value[engine::ParamSlot(CreateParam::Mass)] = "50000";  // heavy enough to shift a barycentre that held it
    f.barycentre = true;
    ASSERT_TRUE(GenerateBodies(f).refusal.empty());

    // The expected centre is formed from the two old bodies alone. The planet holds 100000 of
    // about 432946 Earth masses, so the centre lies near 1.73e10 m on x and moves at about 231 m/s
    // on y.
    const double total = Bodies.objmass[sun] + planetMass;
    const double bx = (Bodies.objx[sun] * Bodies.objmass[sun] + Bodies.objx[2] * planetMass) / total;
    const double bvy = (Bodies.objvy[sun] * Bodies.objmass[sun] + Bodies.objvy[2] * planetMass) / total;
    const double dx = Bodies.objx[3] - bx, dy = Bodies.objy[3], dz = Bodies.objz[3];
    EXPECT_NEAR(std::sqrt(dx * dx + dy * dy + dz * dz) / (kAuKm * 1000), 1, 1e-9);
    // Only y needs the centre's velocity taken off, as neither old body moves along x or z.
    const double vx = Bodies.objvx[3], vy = Bodies.objvy[3] - bvy, vz = Bodies.objvz[3];
    const double speed = std::sqrt(vx * vx + vy * vy + vz * vz);
    // Circular speed sqrt(mu * M / a) in km/s, turned into m/s. M is the old total without the new
    // 50000, unlike a single-body reference, where the placed mass is added.
    EXPECT_NEAR(speed, std::sqrt(engine::EarthMuKm * total / kAuKm) * 1000, 1e-6);
    EXPECT_EQ(Bodies.objref[3], "Sun");
}

// "Floating" or an empty reference is the table's word for none: the bodies
// go about the floating focus point, body 0, with its position, velocity and
// stored mass plus the placed mass (or about the barycentre of it and the
// bodies referred to it), whatever element reference the slot held before.
// With every mass 0 they rest where their elements put them. A body that is
// named "Floating" is that reference, as any name is.
TEST_F(GenerateTest, NoReferenceMeansTheFloatingPoint) {
    struct Case {
        const char* reference;
        bool barycentre;
        double floatingMass, sunMass;  // Earth masses
        const char* mass;
        // Set for the case in which a real body bears the name, so that body 1 and not body 0 must
        // become the reference.
        bool sunNamedFloating = false;
    };
    const Case cases[] = {
        {"Floating", false, 0, 5, "1"},   {"", false, 0, 5, "1"},     {"Floating", false, 2, 5, "0"},
        {"Floating", true, 2, 5, "1"},    {"", true, 0, 5, "1"},      {"Floating", false, 0, 0, "0"},
        {"", true, 0, 0, "0"},            {"Floating", false, 2, 5, "1", true},
    };
    // A step other than 1 shows up any missing scale factor: stored velocities carry one factor of
    // 10 and stored masses a factor of 100.
    const double ts = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "\"" << c.reference << "\", barycentre " << c.barycentre
                                          << ", floating mass " << c.floatingMass << ", mass " << c.mass
                                          << (c.sunNamedFloating ? ", the sun named Floating" : ""));
        Module1::ResetAllState();
        Module1::Clock.timescale = ts;
        auto& t = Bodies;
        const double b0[6] = {1e9, -2e9, 3e8, 10 * ts, 20 * ts, -5 * ts};
        // Pointers to body 0's six components, in the same order as b0, so that one index serves
        // position (0 to 2) and velocity (3 to 5) throughout the test.
        double* comps0[6] = {&t.objx[0], &t.objy[0], &t.objz[0], &t.objvx[0], &t.objvy[0], &t.objvz[0]};
        for (int k = 0; k < 6; ++k) *comps0[k] = b0[k];
        t.objmass[0] = c.floatingMass * ts * ts;
        const double sun[6] = {4e9, 1e9, 0, 0, 300 * ts, 0};
        AddBody(c.sunNamedFloating ? "Floating" : "Sun", c.sunMass * ts * ts, sun[0], sun[1], sun[2], sun[3], sun[4],
                sun[5]);
        // Referring body 1 to the floating point puts it among the bodies whose barycentre the
        // barycentre cases use.
        t.objref[1] = "Floating";
        // What a body that stood in slot 2 left there.
        t.ElementsRefIndex[2] = 1;
        t.objx[2] = 7e9;

        auto f = PlainForm();
        f.reference = c.reference;
        f.barycentre = c.barycentre;
        // With the five elements at 0 the orbit is a circle in the reference plane and the body
        // starts on its +x side moving along +y, so the expected state can be written down
        // directly.
        for (const CreateParam p : {CreateParam::Eccentricity, CreateParam::Inclination, CreateParam::LonAscNode,
                                    CreateParam::ArgPeriapsis, CreateParam::MeanAnomaly})
            f.value[engine::ParamSlot(p)] = "0";
        f.value[engine::ParamSlot(CreateParam::Mass)] = c.mass;
        const auto out = GenerateBodies(f);
        ASSERT_EQ(out.refusal, "");
        ASSERT_EQ(out.created, 1);
        // The slot held 1 beforehand, so a 0 here proves that the index was written and not left
        // over.
        EXPECT_EQ(t.ElementsRefIndex[2], c.sunNamedFloating ? 1 : 0);
        // The reference text is kept as typed, an empty one included; it is not replaced by
        // "Floating".
        EXPECT_EQ(t.objref[2], c.reference);

        // Origin and central mass are worked out here independently of the engine. For floating
        // mass 2 and sun mass 5 with the barycentre on, x is (2 * 1e9 + 5 * 4e9) / 7, about 3.14e9
        // m, and the y velocity is (2 * 200 + 5 * 3000) / 7 = 2200 per step.
        double origin[6], central = 0;
        const double placed = std::stod(c.mass);
        if (c.sunNamedFloating) {
            for (int k = 0; k < 6; ++k) origin[k] = sun[k];
            central = c.sunMass + placed;
        } else if (c.barycentre) {
            const double total = c.floatingMass + c.sunMass;
            // With no mass at all the weighted mean would be 0 / 0, so the expected origin falls
            // back to body 0 itself.
            for (int k = 0; k < 6; ++k)
                origin[k] = total > 0 ? (c.floatingMass * b0[k] + c.sunMass * sun[k]) / total : b0[k];
            central = total;
        } else {
            for (int k = 0; k < 6; ++k) origin[k] = b0[k];
            central = c.floatingMass + placed;
        }
        // The mass under the root takes the squared step, so the speed comes out per step like the
        // stored velocities. A central mass of 0 gives speed 0, the resting case.
        const double speed = std::sqrt(engine::EarthMuKm * central * ts * ts / kAuKm) * 1000;
        const double want[6] = {origin[0] + kAuKm * 1000, origin[1], origin[2],
                                origin[3], origin[4] + speed, origin[5]};
        const double got[6] = {t.objx[2], t.objy[2], t.objz[2], t.objvx[2], t.objvy[2], t.objvz[2]};
        for (int k = 0; k < 6; ++k) {
            ASSERT_TRUE(std::isfinite(got[k])) << "component " << k;
            // The tolerance is relative: a billionth of an AU for positions, a billionth of the
            // expected y speed for velocities, with 1 added so that it does not vanish for a body
            // at rest.
            EXPECT_NEAR(got[k], want[k], 1e-9 * (k < 3 ? kAuKm * 1000 : std::fabs(want[4]) + 1)) << "component " << k;
        }
    }
}

// A batch with every mass 0 (the floating point's too), some of its bodies
// on one point, stays finite through placement and a run of passes.
TEST_F(GenerateTest, MasslessBatchAboutTheFloatingPointStaysFinite) {
    for (const bool barycentre : {false, true}) {
        SCOPED_TRACE(barycentre);
        Module1::ResetAllState();
        auto f = PlainForm();
        f.reference = "Floating";
        f.barycentre = barycentre;
        f.count = "4";
        f.value[engine::ParamSlot(CreateParam::Mass)] = "0";
        f.value[engine::ParamSlot(CreateParam::Eccentricity)] = "0";
        // Four bodies spread evenly over 0 to 0.3 AU get 0, 0.1, 0.2 and 0.3. The first axis is 0,
        // which puts that body exactly on the floating point and makes a zero distance that
        // gravity must survive.
        f.kind[engine::ParamSlot(CreateParam::SemiMajorAxis)] = SpreadKind::Linear;
        f.value[engine::ParamSlot(CreateParam::SemiMajorAxis)] = "0..0.3";
        ASSERT_EQ(GenerateBodies(f).refusal, "");
        ASSERT_EQ(Bodies.objects, 4);
        int passes = 0;
        // The counter goes up once per yield, so the run is paused at the third yield, which may
        // lie many passes in.
        hooks.onYield = [&passes] { Module1::Loop.Paused = ++passes >= 3; };
        engine::RunFromTimer();
        auto& t = Bodies;
        for (int i = 0; i <= t.objects; ++i) {
            SCOPED_TRACE(i);
            for (const double v : {t.objx[i], t.objy[i], t.objz[i], t.objvx[i], t.objvy[i], t.objvz[i]})
                EXPECT_TRUE(std::isfinite(v)) << v;
            if (i > 0) {
                EXPECT_EQ(t.ElementsRefIndex[i], 0);
            }
        }
        // Each rests where its elements put it, the first on the floating
        // point and each next a tenth of an AU further out.
        for (int i = 1; i <= 4; ++i) {
            // Zero mass means zero orbital speed and no pull, so the passes must leave each body
            // where placement put it. Eccentricity 0 makes its distance equal the semi-major axis
            // whatever the angles are.
            EXPECT_EQ(std::hypot(t.objvx[i], t.objvy[i], t.objvz[i]), 0) << i;
            EXPECT_NEAR(std::hypot(t.objx[i], t.objy[i], t.objz[i]) / (kAuKm * 1000), (i - 1) * 0.1, 1e-12) << i;
        }
    }
}

// The whole part of the count box is the number of bodies; a count that
// makes none is refused by the box's name, and nothing else happens.
TEST_F(GenerateTest, CountIsTheWholePartOfTheBox) {
    struct Case {
        const char* count;
        int created;
    };
    // The fraction is cut off, not rounded: "0.9" gives 0 and is refused, while "2.5" gives 2. A
    // comma ends the whole part as a point does, and text that is no number counts as 0.
    const Case cases[] = {{"", 0}, {"  ", 0}, {"0", 0}, {"0.9", 0}, {"abc", 0}, {"-3", 0}, {"2.5", 2}, {"2,9", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        Module1::ResetAllState();
        Sun();
        hooks.refreshes = hooks.labelResets = 0;
        auto f = PlainForm();
        f.count = c.count;
        const auto out = GenerateBodies(f);
        EXPECT_EQ(out.created, c.created);
        EXPECT_EQ(Bodies.objects, 1 + c.created);
        if (c.created == 0) {
            EXPECT_EQ(out.refusal, "Number of Objects: the count must be 1 or more. No objects were created.");
            EXPECT_EQ(hooks.refreshes, 0);
        } else {
            EXPECT_EQ(out.refusal, "");
            EXPECT_EQ(hooks.refreshes, 1);
            EXPECT_EQ(hooks.labelResets, 1);
        }
    }
}

// Every value and spread box left empty reads as 0: a body of mass and size
// 0 placed at the reference body (semi-major axis 0), with its velocity.
TEST_F(GenerateTest, EmptyBoxesReadAsZero) {
    const int sun = Sun();
    Bodies.objx[sun] = 5e9;
    Bodies.objvy[sun] = 3000;
    for (const SpreadKind kind : {SpreadKind::Percent, SpreadKind::StdDev, SpreadKind::Linear}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // Cuts the body made for the previous kind off the table, so that each new one lands in
        // slot 2 again.
        Bodies.objects = 1;
        CreateObjectsForm f;
        f.reference = "Sun";
        f.count = "1";
        f.kind.fill(kind);
        const auto out = GenerateBodies(f);
        ASSERT_EQ(out.refusal, "");
        ASSERT_EQ(Bodies.objects, 2);
        EXPECT_EQ(Bodies.objmass[2], 0);
        EXPECT_EQ(Bodies.objsize[2], 0);
        EXPECT_EQ(Bodies.ElemSemiMajorAxis[2], 0);
        EXPECT_EQ(Bodies.ElemEccentricity[2], 0);
        EXPECT_EQ(Bodies.ElemInclination[2], 0);
        EXPECT_EQ(Bodies.ElemMeanAnomaly[2], 0);
        // An axis of 0 must give neither an orbital speed nor a division by zero: the body takes
        // over the Sun's place and velocity unchanged.
        EXPECT_EQ(Bodies.objx[2], 5e9);
        EXPECT_EQ(Bodies.objy[2], 0);
        EXPECT_EQ(Bodies.objvy[2], 3000);
        EXPECT_EQ(Bodies.objvx[2], 0);
    }
}

// A batch is all or nothing: whatever box is at fault, no body is added, not even those that came
// before the faulty one, and no window is refreshed. References are matched with their case, so
// "sun" does not find "Sun".
TEST_F(GenerateTest, RefusedBatchesLeaveTheTableAlone) {
    struct Case {
        const char* what;
        // A plain function pointer is enough since the edits capture nothing; they may also change
        // the global clock, which the reset before the next case puts back.
        void (*edit)(CreateObjectsForm&);
        int bodiesBefore;
    };
    const Case cases[] = {
        {"reference names no body", [](CreateObjectsForm& f) { f.reference = "Vulcan"; }, 1},
        {"reference in another case mix", [](CreateObjectsForm& f) { f.reference = "sun"; }, 1},
        {"the floating point in another case mix", [](CreateObjectsForm& f) { f.reference = "floating"; }, 1},
        {"table would overflow", [](CreateObjectsForm& f) { f.count = "2"; }, engine::MaxCreatedBodies - 1},
        {"huge count", [](CreateObjectsForm& f) { f.count = "1e300"; }, 1},
        {"uniform eccentricity can reach 1",
         [](CreateObjectsForm& f) {
             // 0.5 with a spread of 100 percent covers 0 to 1, and the top end is already no
             // ellipse. The refusal rests on the range, not on an unlucky draw.
             f.value[engine::ParamSlot(CreateParam::Eccentricity)] = "0.5";
             f.spread[engine::ParamSlot(CreateParam::Eccentricity)] = "100";
         },
         1},
        {"uniform eccentricity can go negative",
         [](CreateObjectsForm& f) {
             // 0.2 with 150 percent reaches from -0.1 to 0.5.
             f.value[engine::ParamSlot(CreateParam::Eccentricity)] = "0.2";
             f.spread[engine::ParamSlot(CreateParam::Eccentricity)] = "150";
         },
         1},
        {"negative eccentricity",
         [](CreateObjectsForm& f) { f.value[engine::ParamSlot(CreateParam::Eccentricity)] = "-0.1"; }, 1},
        {"linear eccentricity ends beyond 1",
         [](CreateObjectsForm& f) {
             // The three values would be 0.5, 0.85 and 1.2, so only the last is out of range, yet
             // the whole batch is refused.
             f.count = "3";
             f.kind[engine::ParamSlot(CreateParam::Eccentricity)] = SpreadKind::Linear;
             f.value[engine::ParamSlot(CreateParam::Eccentricity)] = "0.5..1.2";
         },
         1},
        {"normal eccentricity that cannot be drawn",
         [](CreateObjectsForm& f) {
             // With deviation 0 each draw is 5, so redrawing can never bring the value below 1;
             // the generator has to give up instead of looping for ever.
             f.kind[engine::ParamSlot(CreateParam::Eccentricity)] = SpreadKind::StdDev;
             f.value[engine::ParamSlot(CreateParam::Eccentricity)] = "5";
             f.spread[engine::ParamSlot(CreateParam::Eccentricity)] = "0";
         },
         1},
        {"semi-major axis beyond a double",
         [](CreateObjectsForm& f) {
             // A light year is about 9.46e12 km, so the product passes the largest double, about
             // 1.8e308, although the typed number itself fits.
             f.length = LengthUnit::LightYears;
             f.value[engine::ParamSlot(CreateParam::SemiMajorAxis)] = "1e300";
         },
         1},
        {"mass beyond a double once scaled by the time step",
         [](CreateObjectsForm& f) {
             // 1e307 fits, but the stored mass carries the step squared, and 1e307 * 100 does not.
             Module1::Clock.timescale = 10;
             f.value[engine::ParamSlot(CreateParam::Mass)] = "1e307";
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Module1::ResetAllState();
        Sun();
        // Sets the length directly without filling the slots, which is enough to bring the table
        // one short of its limit for the overflow case, where two more bodies would be one too
        // many.
        Bodies.objects = c.bodiesBefore;
        hooks.refreshes = 0;
        auto f = PlainForm();
        c.edit(f);
        const auto out = GenerateBodies(f);
        EXPECT_FALSE(out.refusal.empty());
        EXPECT_NE(out.refusal.find("No objects were created."), std::string::npos);
        EXPECT_EQ(out.created, 0);
        EXPECT_EQ(Bodies.objects, c.bodiesBefore);
        EXPECT_EQ(hooks.refreshes, 0);
    }
}

// About 46 percent of draws with mean 0.9 and deviation 0.5 fall outside 0 to 1, so 200 bodies
// cannot plausibly pass without redraws. The valid range includes 0 but not 1.
TEST_F(GenerateTest, NormalEccentricitiesAreRedrawnIntoRange) {
    Sun();
    auto f = PlainForm();
    f.count = "200";
    f.kind[engine::ParamSlot(CreateParam::Eccentricity)] = SpreadKind::StdDev;
    f.value[engine::ParamSlot(CreateParam::Eccentricity)] = "0.9";
    f.spread[engine::ParamSlot(CreateParam::Eccentricity)] = "0.5";
    ASSERT_TRUE(GenerateBodies(f).refusal.empty());
    ASSERT_EQ(Bodies.objects, 201);
    for (int i = 2; i <= 201; ++i) {
        EXPECT_GE(Bodies.ElemEccentricity[i], 0);
        EXPECT_LT(Bodies.ElemEccentricity[i], 1);
    }
}

TEST_F(GenerateTest, DistributionsGiveTheirValues) {
    struct Case {
        const char* what;
        CreateParam param;
        SpreadKind kind;
        const char* value;
        const char* spread;
        int count;
        bool radians;
        std::vector<double> expected;  // stored units (km, radians, Earth masses)
    };
    // A linear spread steps evenly from the first value to the last, both included: three bodies
    // over 10 to 20 get 10, 15 and 20. Since a comma separates the pair, "7,5" runs from 7 down to
    // 5, while "7.5" is one value. A single body takes the start, which avoids dividing by count -
    // 1 = 0.
    const Case cases[] = {
        {"linear comma pair", CreateParam::SemiMajorAxis, SpreadKind::Linear, "10,20", "", 3, false,
         {10 * kAuKm, 15 * kAuKm, 20 * kAuKm}},
        {"linear point pair", CreateParam::SemiMajorAxis, SpreadKind::Linear, "10..20", "", 3, false,
         {10 * kAuKm, 15 * kAuKm, 20 * kAuKm}},
        {"linear single value", CreateParam::SemiMajorAxis, SpreadKind::Linear, "7", "", 2, false,
         {7 * kAuKm, 7 * kAuKm}},
        {"decimal comma is a pair", CreateParam::SemiMajorAxis, SpreadKind::Linear, "7,5", "", 2, false,
         {7 * kAuKm, 5 * kAuKm}},
        {"decimal point is one value", CreateParam::SemiMajorAxis, SpreadKind::Linear, "7.5", "", 2, false,
         {7.5 * kAuKm, 7.5 * kAuKm}},
        {"one body takes the start", CreateParam::SemiMajorAxis, SpreadKind::Linear, "3..9", "", 1, false,
         {3 * kAuKm}},
        {"linear degrees", CreateParam::Inclination, SpreadKind::Linear, "0..180", "", 2, false, {0, kPi}},
        {"linear radians", CreateParam::Inclination, SpreadKind::Linear, "0..2", "", 2, true, {0, 2}},
        {"uniform spread 0 in degrees", CreateParam::Inclination, SpreadKind::Percent, "90", "0", 1, false,
         {90.0 / 180 * kPi}},
        {"normal spread 0", CreateParam::Mass, SpreadKind::StdDev, "4", "0", 2, false, {4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Module1::ResetAllState();
        Sun();
        auto f = PlainForm();
        f.count = std::to_string(c.count);
        f.radians = c.radians;
        f.kind[engine::ParamSlot(c.param)] = c.kind;
        f.value[engine::ParamSlot(c.param)] = c.value;
        f.spread[engine::ParamSlot(c.param)] = c.spread;
        ASSERT_TRUE(GenerateBodies(f).refusal.empty());
        ASSERT_EQ(Bodies.objects, 1 + c.count);
        for (int k = 0; k < c.count; ++k) {
            const int i = 2 + k;
            // Picks the slot array for the parameter under test. Anything other than axis and
            // inclination is read as mass, so a case for another parameter needs its own branch
            // here.
            const double got = c.param == CreateParam::SemiMajorAxis ? Bodies.ElemSemiMajorAxis[i]
                               : c.param == CreateParam::Inclination ? Bodies.ElemInclination[i]
                                                                     : Bodies.objmass[i];
            EXPECT_NEAR(got, c.expected[static_cast<std::size_t>(k)], 1e-9 * (1 + std::fabs(got)));
        }
    }
}

// A radius of 1 km is stored as a diameter of 2000 m, so 10 percent allows 1800 to 2200. The lower
// end is exclusive and the upper inclusive, as for the mean anomalies above.
TEST_F(GenerateTest, UniformSpreadStaysWithinItsPercentage) {
    Sun();
    auto f = PlainForm();
    f.count = "300";
    f.spread[engine::ParamSlot(CreateParam::Size)] = "10";
    ASSERT_TRUE(GenerateBodies(f).refusal.empty());
    for (int i = 2; i <= 301; ++i) {
        EXPECT_GT(Bodies.objsize[i], 1800);
        EXPECT_LE(Bodies.objsize[i], 2200);
    }
}

TEST_F(GenerateTest, UnitsAndTimescale) {
    Sun();
    Module1::Clock.timescale = 10;
    // The Sun was added with its plain mass, so it is brought to the 10 s step by hand: 10 squared
    // is 100.
    Bodies.objmass[1] *= 100;
    auto f = PlainForm();
    f.mass = MassUnit::Jupiter;
    f.radius = false;
    ASSERT_TRUE(GenerateBodies(f).refusal.empty());
    // One Jupiter is about 314.48 Earth masses, stored with the same factor of 100.
    EXPECT_DOUBLE_EQ(Bodies.objmass[2], 314.483728404982 * 100);
    // With radius off, the box holds a diameter, so 1 km stays 1000 m and is not doubled.
    EXPECT_EQ(Bodies.objsize[2], 1000);
    // The placed mass is shared state that only serves during placement; it must be back at 0 once
    // the batch is done.
    EXPECT_EQ(Module1::Orbital.PlacedMass, 0);
}

// Slot 2 lies past the end of the table but still holds engine settings. Creation has to clear
// them, or the new body would start out thrusting.
TEST_F(GenerateTest, NewBodyStartsWithoutAnOldSlotsEngine) {
    Sun();
    Bodies.ObjThrustOn[2] = true;
    Bodies.ObjThrust[2] = 5;
    Bodies.ObjOrientMode[2] = 3;
    ASSERT_TRUE(GenerateBodies(PlainForm()).refusal.empty());
    EXPECT_FALSE(Bodies.ObjThrustOn[2]);
    EXPECT_EQ(Bodies.ObjThrust[2], 0);
    EXPECT_EQ(Bodies.ObjOrientMode[2], 0);
}

// Clashes are found without regard to case, unlike the reference lookup. The second argument is
// the slot the new body will take, and it becomes the number in the name.
TEST_F(GenerateTest, UniqueNames) {
    struct Case {
        const char* what;
        std::vector<std::string> existing;
        const char* typed;
        const char* expected;
    };
    // In the last case the index is 4, and "Object 4b" stands before "Object 4" in the table. A
    // single scan has already passed it when the name grows into it, so only a further scan finds
    // the clash and adds the second b.
    const Case cases[] = {
        {"free name", {"Sun"}, "Object", "Object"},
        {"clash in another case gets the index only", {"Sun", "object"}, "Object", "Object 3"},
        {"index clash gets b", {"Object 3", "Object"}, "Object", "Object 3b"},
        {"b passes repeat until no clash", {"Object 4b", "Object 4", "Object"}, "Object", "Object 4bb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Module1::ResetAllState();
        for (const auto& n : c.existing) AddBody(n, 1, 0, 0, 0);
        EXPECT_EQ(UniqueCreatedName(c.typed, Bodies.objects + 1), c.expected);
    }
}
