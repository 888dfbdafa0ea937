/*
 * Checks how numbers typed into two body editors become stored values in the shared Bodies table,
 * one editor working on position and velocity, the other on orbital elements. A test fills an
 * input the way the display would, changes some boxes, calls Apply and compares snapshots of the
 * body from before and after. Apply is judged by the text it returns, empty when it accepts, and
 * by what it wrote. The input carries both the texts as shown and the texts in the boxes, so an
 * untouched box can be told from an edited one. Bodies, the clock and the display marks are
 * global, so the order of setup, snapshot and edit matters in each test.
 */
#include "engine/bodyedit.h"

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/orbital.h"
#include "platform/core/numtext.h"
#include "support/engine_fixture.h"

using Module1::Bodies;

namespace engine {
namespace {

// Every per-body value an editor may write.
struct BodySnapshot {
    std::string name, ref;
    int32_t color, trail;
    double mass, size, x, y, z, vx, vy, vz;
    int16_t elemRef;
    // Doubles are compared exactly, so a value that went through its box text and back with the
    // last bit changed already counts as a change.
    bool operator==(const BodySnapshot&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BodySnapshot; without it a failed comparison would not print readable fields.
void PrintTo(const BodySnapshot& b, std::ostream* os) {
    *os << b.name << " ref " << b.ref << " color " << b.color << " trail " << b.trail << " mass " << b.mass
        << " size " << b.size << " at " << b.x << "," << b.y << "," << b.z << " v " << b.vx << "," << b.vy << ","
        << b.vz << " elemRef " << b.elemRef;
}

// Copies the body's values out of the table, so a later Apply cannot alter the snapshot. The
// initialisers go by position and must follow the member order of BodySnapshot: two doubles
// swapped here would still compile.
BodySnapshot Snap(int i) {
    const auto& t = Bodies;
    return {t.objname[i], t.objref[i], t.objcolor[i], t.ObjTrailColor[i], t.objmass[i], t.objsize[i], t.objx[i],
            t.objy[i],    t.objz[i],   t.objvx[i],    t.objvy[i],        t.objvz[i],   t.ElementsRefIndex[i]};
}

}  // namespace

TEST(BoxText, NumbersShownAndRead) {
    struct Case {
        double v;
        const char* text;
    };
    // Each number is checked both ways, to text and back to exactly the same double. Twelve digits
    // are still written out in full, while 1e20 takes the exponent form.
    for (const Case c : {Case{0.5, "0.5"}, Case{-0.5, "-0.5"}, Case{150000000000, "150000000000"}, Case{0, "0"},
                         Case{1e20, "1E+20"}, Case{-12.25, "-12.25"}}) {
        EXPECT_EQ(BoxNumber(c.v), c.text);
        EXPECT_EQ(ReadBoxNumber(c.text), c.v);
    }
    // With the default marks a comma can still be a decimal: "1,5" is 1.5, whereas the three
    // digits after the comma in "1,000" make it a group mark. Text that is no number, and an empty
    // box, read as 0.
    EXPECT_EQ(ReadBoxNumber("1,5"), 1.5);
    EXPECT_EQ(ReadBoxNumber("1,000"), 1000) << "grouped as the display masks group";
    EXPECT_EQ(ReadBoxNumber("abc"), 0);
    EXPECT_EQ(ReadBoxNumber(""), 0);

    platform::DisplayMarks comma;
    comma.decimal = ",";
    comma.group = ".";
    platform::SetDisplayMarks(comma);
    EXPECT_EQ(BoxNumber(0.25), "0,25");
    EXPECT_EQ(ReadBoxNumber(BoxNumber(0.25)), 0.25);
    EXPECT_EQ(ReadBoxNumber("1,000"), 1) << "the locale's decimal comma";
    // The marks are global, so they are put back for the tests that follow. The checks above are
    // EXPECTs, which do not leave the test on failure; a failing ASSERT there would skip this
    // line.
    platform::SetDisplayMarks(platform::DisplayMarks{});
}

TEST(BoxText, PastedValueLists) {
    struct Case {
        const char* text;
        std::vector<double> values;
    };
    // A comma separates values here, unlike in ReadBoxNumber: "1,5 2" is three values, not 1.5 and
    // 2. A word that is no number still takes a place as 0, values past the sixth are dropped, a
    // trailing blank adds nothing, and blanks alone give a single 0.
    const Case cases[] = {
        {"1 2 3 4 5 6", {1, 2, 3, 4, 5, 6}},
        {"1 2", {1, 2}},
        {"1.5E+11 -3e2 0", {1.5e11, -300, 0}},
        {" 7 8", {7, 8}},  // a leading separator does not use up the first box
        {"1,5 2", {1, 5, 2}},
        {"1 2 3 4 5 6 7 8", {1, 2, 3, 4, 5, 6}},
        {"5 ", {5}},
        {"   ", {0}},
        {"1 e 2", {1, 0, 2}},
        {"1\n2 3", {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ValueList l = SplitValueList(c.text);
        // The count is asserted before the values are looked at, since the loop below goes by the
        // expected length and would otherwise compare places the split never filled.
        ASSERT_EQ(l.count, static_cast<int>(c.values.size()));
        for (std::size_t k = 0; k < c.values.size(); ++k) EXPECT_EQ(l.values[k], c.values[k]);
    }
}

// Three nested bodies, a sun, a planet and a moon, with helpers that build an Apply input whose
// boxes still hold what was shown. Tests then overwrite single boxes to stand for the user's
// edits.
class BodyEditTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Stored masses carry the square of the time step and stored velocities the time step
        // itself. A value of 10 rather than 1 makes a forgotten factor show: a mass of 1.5 is
        // stored as 150.
        Module1::Clock.timescale = 10;
        const double ts = Module1::Clock.timescale;
        // The sun stands away from the origin and moves, so a value relative to it differs from
        // the absolute one. Bodies are numbered from 1 in the order they are added, and some case
        // tables below rely on that by writing 2 for the planet and 3 for the moon.
        sun = AddBody("Sun", 332946.050894784 * ts * ts, 1e9, -2e9, 3e8, 10 * ts, -20 * ts, 5 * ts);
        planet = AddBody("Planet", 317.8 * ts * ts, 1e9 + 7.78e11, -2e9 + 1.1e10, 3e8 - 2.3e9, 10 * ts + 33,
                         -20 * ts + 13000 * ts, 5 * ts + 170 * ts, 142984000);
        Bodies.objref[planet] = "Sun";
        Bodies.objcolor[planet] = 0x3366CC;
        Bodies.ObjTrailColor[planet] = Module1::MakeTrailColor(0x3366CC);
        // The element reference is a body index, kept apart from the reference name in objref.
        // Both are set to agree, so an Apply that changes nothing can leave the whole snapshot
        // equal.
        Bodies.ElementsRefIndex[planet] = static_cast<int16_t>(sun);
        moon = AddBody("Moon", 0.0123 * ts * ts, Bodies.objx[planet] + 4e8, Bodies.objy[planet],
                       Bodies.objz[planet], Bodies.objvx[planet], Bodies.objvy[planet] + 1000 * ts,
                       Bodies.objvz[planet] + 50 * ts, 3474000);
        Bodies.objref[moon] = "Planet";
        Bodies.ElementsRefIndex[moon] = static_cast<int16_t>(planet);
    }

    // The state-vector editor's boxes as the display fills them.
    objedit::ApplyInput ShownState(int s, const std::string& ref, const objedit::Units& u) {
        objedit::ApplyInput in;
        in.name = Bodies.objname[s];
        in.reference = ref;
        in.color = Bodies.objcolor[s];
        in.units = u;
        const int r = EditorReference(ref);
        in.shown.mass = objedit::ShowMass(s, u);
        in.shown.size = objedit::ShowSize(s, u);
        in.shown.location = objedit::ShowLocation(s, r, u);
        in.shown.velocity = objedit::ShowVelocity(s, r, u);
        // Records which body the shown numbers are relative to. A reference typed later changes
        // in.reference but not these, which is how Apply can still take the boxes about the old
        // body.
        in.shown.locationReference = in.shown.velocityReference = r;
        // Box texts equal to the shown texts stand for boxes nobody edited.
        in.boxes.mass = in.shown.mass.text;
        in.boxes.size = in.shown.size.text;
        for (std::size_t c = 0; c < 3; ++c) {
            in.boxes.location[c] = in.shown.location[c].text;
            in.boxes.velocity[c] = in.shown.velocity[c].text;
        }
        return in;
    }

    elemedit::ApplyInput ShownElements(int s, const std::string& ref, bool bary, const elemedit::Units& u) {
        elemedit::ApplyInput in;
        in.reference = ref;
        in.barycentre = bary;
        in.color = Bodies.objcolor[s];
        in.units = u;
        const int r = EditorReference(ref);
        in.shown.mass = elemedit::ShowMass(s, u);
        in.shown.size = elemedit::ShowSize(s, u);
        // A name that resolves to no body is recorded as 0, and the element texts then keep their
        // default contents.
        in.shown.reference = Bodies.IsBody(r) ? r : 0;
        in.shown.barycentre = bary;
        if (Bodies.IsBody(r)) {
            // ComputeElements leaves its results in the element columns of Bodies, and
            // ShowElements is given just the body and the units, so it has to come second.
            elemedit::ComputeElements(s, r, bary);
            in.shown.elements = elemedit::ShowElements(s, u);
        }
        in.mass = in.shown.mass.text;
        in.size = in.shown.size.text;
        for (std::size_t k = 0; k < 6; ++k) in.elements[k] = in.shown.elements[k].text;
        return in;
    }

    int sun = 0, planet = 0, moon = 0;
};

TEST_F(BodyEditTest, StateApplyWithoutEditsLeavesTheBodyAlone) {
    struct Case {
        const char* what;
        int body;
        const char* ref;
        objedit::Units units;
    };
    const Case cases[] = {
        {"defaults, relative", 2, "Sun", {}},
        {"other units, relative", 3, "Planet", {1, 3, 2, 0}},
        {"astronomical units, kilograms", 2, "Sun", {3, 1, 2, 1}},
        {"light years, absolute", 2, "Floating", {2, 2, 3, 0}},
        {"empty reference is absolute", 3, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stored before the snapshot is taken, because Apply writes the reference too; otherwise
        // the moon with an empty reference would differ from its former "Planet".
        Bodies.objref[c.body] = c.ref;
        const BodySnapshot before = Snap(c.body);
        const auto in = ShownState(c.body, c.ref, c.units);
        EXPECT_EQ(objedit::Apply(c.body, in), "");
        // Exact equality is the point: converting a shown text back through its unit would disturb
        // the last digits, so an unedited box must not be written at all.
        EXPECT_EQ(Snap(c.body), before);
    }
}

TEST_F(BodyEditTest, StateApplyWritesEditedBoxesAgainstTheListsReference) {
    const double ts = Module1::Clock.timescale;
    auto in = ShownState(moon, "Planet", {});
    // 400000 km becomes 4e8 m, to which the planet's x is added to get the stored place.
    in.boxes.location[0] = "400000";  // km from the planet
    in.boxes.mass = "1,5";
    const BodySnapshot before = Snap(moon);
    ASSERT_EQ(objedit::Apply(moon, in), "");
    EXPECT_DOUBLE_EQ(Bodies.objx[moon], 4e8 + Bodies.objx[planet]);
    EXPECT_EQ(Bodies.objy[moon], before.y);  // unedited boxes keep the stored value
    EXPECT_DOUBLE_EQ(Bodies.objmass[moon], 1.5 * ts * ts);
    EXPECT_EQ(Bodies.objvx[moon], before.vx);

    // A reference typed into the list but not shown yet: the boxes still
    // hold values about the planet and are taken about it, never added to
    // the typed body's place. Only the reference changes.
    const BodySnapshot placed = Snap(moon);
    in = ShownState(moon, "Planet", {});
    // The shown reference is still the planet, so this changes the name in the list without
    // changing what the boxes mean.
    in.reference = "Sun";
    ASSERT_EQ(objedit::Apply(moon, in), "");
    EXPECT_EQ(Bodies.objx[moon], placed.x);
    EXPECT_EQ(Bodies.objvx[moon], placed.vx);
    EXPECT_EQ(Bodies.objref[moon], "Sun");
    // The Apply above stored "Sun", so the planet is put back before the boxes are filled again
    // for the second half.
    Bodies.objref[moon] = "Planet";
    in = ShownState(moon, "Planet", {});
    in.reference = "Sun";
    in.boxes.location[0] = "500000";
    ASSERT_EQ(objedit::Apply(moon, in), "");
    // The edited box is taken about the planet although the new reference is the sun: 500000 km
    // gives 5e8 m from the planet.
    EXPECT_DOUBLE_EQ(Bodies.objx[moon], 5e8 + Bodies.objx[planet]);
}

TEST_F(BodyEditTest, StateApplyRenamesAndRefusesAnEmptyName) {
    auto in = ShownState(planet, "Sun", {});
    in.name = "";
    const BodySnapshot before = Snap(planet);
    EXPECT_FALSE(objedit::Apply(planet, in).empty());
    EXPECT_EQ(Snap(planet), before);
    // A name of blanks counts as empty and is refused as well.
    in.name = "   ";
    EXPECT_FALSE(objedit::Apply(planet, in).empty());

    in.name = "Jupiter";
    EXPECT_EQ(objedit::Apply(planet, in), "");
    EXPECT_EQ(Bodies.objname[planet], "Jupiter");
    // References are stored by name, so renaming the planet must also rewrite the reference of the
    // moon that names it, or the moon would lose it.
    EXPECT_EQ(Bodies.objref[moon], "Jupiter");
    EXPECT_EQ(Bodies.objref[planet], "Sun");

    // Slot 0 is the floating point and 9 lies past the three bodies; neither can be edited.
    EXPECT_FALSE(objedit::Apply(0, in).empty());
    EXPECT_FALSE(objedit::Apply(9, in).empty());
}

// A box whose number is finite as typed but not as stored (times the time
// step, or its square for a mass) is refused by name, and nothing of the
// edit is written, the new name included.
TEST_F(BodyEditTest, ApplyRefusesValuesBeyondRangeAsStored) {
    struct Case {
        const char* field;
        void (*edit)(objedit::ApplyInput&);
    };
    // The typed numbers fit in a double, whose limit is near 1.8e308, but the stored ones do not.
    // A mass of 1e307 times 10 squared is 1e309, and a location of 1e307 km is 1e310 m.
    const Case stateCases[] = {
        {"Mass", [](objedit::ApplyInput& in) { in.boxes.mass = "1E+307"; }},
        {"Size", [](objedit::ApplyInput& in) { in.boxes.size = "1E+307"; }},
        {"Location Y", [](objedit::ApplyInput& in) { in.boxes.location[1] = "1E+307"; }},
        {"Velocity Z", [](objedit::ApplyInput& in) { in.boxes.velocity[2] = "1E+305"; }},
    };
    for (const Case& c : stateCases) {
        SCOPED_TRACE(c.field);
        auto in = ShownState(moon, "Planet", {});
        in.name = "Renamed";
        // A valid edit beside the bad one: it must not be written either, which shows that the
        // ranges are checked before the first write.
        in.boxes.location[0] = "1";
        c.edit(in);
        const BodySnapshot before = Snap(moon);
        // rfind with position 0 can match just at the start, so this asks whether the message
        // begins with the field's name.
        EXPECT_EQ(objedit::Apply(moon, in).rfind(std::string(c.field) + ": ", 0), 0u);
        EXPECT_EQ(Snap(moon), before);
    }

    auto in = ShownElements(moon, "Planet", false, {});
    in.mass = "1E+307";
    in.color = 0x123456;
    const BodySnapshot before = Snap(moon);
    EXPECT_EQ(elemedit::Apply(moon, in).rfind("Mass: ", 0), 0u);
    EXPECT_EQ(Snap(moon), before);
    in = ShownElements(moon, "Planet", false, {});
    // 1e308 is finite by itself; it is the light-year factor that carries it out of range.
    in.elements[elemedit::Sma] = "1E+308";
    in.units.sma = 3;  // light years
    EXPECT_EQ(elemedit::Apply(moon, in).rfind("Semi-major axis: ", 0), 0u);
    EXPECT_EQ(Snap(moon), before);
}

TEST_F(BodyEditTest, ElementsApplyWithoutEditsLeavesTheBodyAlone) {
    struct Case {
        const char* what;
        int body;
        const char* ref;
        bool bary;
        elemedit::Units units;
    };
    const Case cases[] = {
        {"about the body", 2, "Sun", false, {}},
        {"about the barycentre", 3, "Planet", true, {}},
        {"jovian sizes and light years", 2, "Sun", false, {1, 3, 3, false}},
        {"radius in km", 3, "Planet", false, {3, 0, 1, true}},
        {"reference not a body", 2, "Floating", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bodies.objref[c.body] = c.ref;
        const BodySnapshot before = Snap(c.body);
        // The returned text is not looked at here; these cases ask only whether the body stayed as
        // it was.
        elemedit::Apply(c.body, ShownElements(c.body, c.ref, c.bary, c.units));
        EXPECT_EQ(Snap(c.body), before);
    }
}

TEST_F(BodyEditTest, ReenteredElementsPlaceTheBodyWhereItWas) {
    // Typing the shown values again (a leading blank makes the box edited)
    // places the body anew from them: about the barycentre it was shown
    // about, with the unit factors it was shown in.
    struct Case {
        const char* what;
        int body;
        const char* ref;
        bool bary;
        elemedit::Units units;
    };
    const Case cases[] = {
        {"about the body", moon, "Planet", false, {}},
        {"about the barycentre", moon, "Planet", true, {}},
        {"barycentre of the sun's system", planet, "Sun", true, {0, 3, 3, false}},
        {"light years", planet, "Sun", false, {0, 0, 3, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken anew for each case, since the moon's second case starts from where the first one
        // placed it.
        const BodySnapshot before = Snap(c.body);
        auto in = ShownElements(c.body, c.ref, c.bary, c.units);
        // The blank changes the text but not the number, so the body is placed again from the same
        // elements.
        for (auto& e : in.elements) e = " " + e;
        elemedit::Apply(c.body, in);
        const BodySnapshot after = Snap(c.body);
        // The tolerance scales with the distance to the reference in the x-y plane: for the moon,
        // 4e8 m times 1e-9 allows 0.4 m, for the planet about 778 m.
        const double r = std::hypot(before.x - Bodies.objx[EditorReference(c.ref)],
                                    before.y - Bodies.objy[EditorReference(c.ref)]);
        EXPECT_NEAR(after.x, before.x, r * 1e-9);
        EXPECT_NEAR(after.y, before.y, r * 1e-9);
        EXPECT_NEAR(after.z, before.z, r * 1e-9);
        const double v = std::fabs(before.vy) + std::fabs(before.vx) + std::fabs(before.vz);
        EXPECT_NEAR(after.vx, before.vx, v * 1e-8);
        EXPECT_NEAR(after.vy, before.vy, v * 1e-8);
        EXPECT_NEAR(after.vz, before.vz, v * 1e-8);
        // The mass box was not touched, so the mass has to be identical, not merely near.
        EXPECT_EQ(after.mass, before.mass);
    }
}

// A moon on a circular or near-circular tilted orbit, its elements applied
// again with one box retyped to the value it shows, stays where it is: it
// once came back on the far side of a circular orbit. Within 1e-11: what
// the 15-digit box texts and the planet's distance from the origin leave.
TEST_F(BodyEditTest, RetypedElementsKeepACircularOrbitInPlace) {
    const double ts = Module1::Clock.timescale;
    // Uses the masses given to the planet and the moon in SetUp, without the time step factor.
    // Both count, because the orbit is that of one body relative to the other.
    const double mu = (317.8 + 0.0123) * 398600432896939.0;
    const double r = 4e8, theta = 2.2;
    // At zero eccentricity the direction of periapsis is undefined, and at 2e-8 it is barely
    // defined, so the angles have to be chosen consistently for the body to come back to the same
    // place.
    for (const double e : {0.0, 2e-8}) {
        for (const double incDeg : {30.0, 150.0}) {
            SCOPED_TRACE(::testing::Message() << "e = " << e << ", I = " << incDeg);
            // The moon at periapsis, its orbit turned about the x axis.
            const double ci = std::cos(incDeg / 180 * 3.14159265358979), si = std::sin(incDeg / 180 * 3.14159265358979);
            // Speed at periapsis, v² = mu(1 + e)/r, which for e = 0 is the circular speed, here
            // about 17796 m/s. The time step then turns it into the stored form.
            const double v = std::sqrt(mu * (1 + e) / r) * ts;
            auto& t = Bodies;
            // The offset is r(cos θ, sin θ cos I, sin θ sin I) and the velocity below runs along
            // (-sin θ, cos θ cos I, cos θ sin I). The two are at right angles, as they must be at
            // periapsis.
            t.objx[moon] = t.objx[planet] + r * std::cos(theta);
            t.objy[moon] = t.objy[planet] + r * std::sin(theta) * ci;
            t.objz[moon] = t.objz[planet] + r * std::sin(theta) * si;
            t.objvx[moon] = t.objvx[planet] - v * std::sin(theta);
            t.objvy[moon] = t.objvy[planet] + v * std::cos(theta) * ci;
            t.objvz[moon] = t.objvz[planet] + v * std::cos(theta) * si;
            const BodySnapshot before = Snap(moon);

            auto in = ShownElements(moon, "Planet", false, {});
            // One edited box is enough to have the body placed anew, with the other five elements
            // taken along.
            in.elements[elemedit::Ecc] = " " + in.elements[elemedit::Ecc];
            ASSERT_EQ(elemedit::Apply(moon, in), "");
            const BodySnapshot after = Snap(moon);
            // For r = 4e8 m this allows 4 mm.
            EXPECT_LE(std::hypot(after.x - before.x, after.y - before.y, after.z - before.z), r * 1e-11);
            EXPECT_LE(std::hypot(after.vx - before.vx, after.vy - before.vy, after.vz - before.vz), v * 1e-11);
        }
    }
}

TEST_F(BodyEditTest, ElementsApplyPlacesEditedElements) {
    auto in = ShownElements(moon, "Planet", false, {});
    // A decimal comma is accepted in the element boxes too.
    in.elements[elemedit::Ecc] = "0,3";
    in.elements[elemedit::Incl] = "25";
    in.size = "2";
    in.units.size = 1;  // the box now means Earth diameters
    elemedit::Apply(moon, in);
    EXPECT_EQ(Bodies.ElementsRefIndex[moon], planet);
    EXPECT_DOUBLE_EQ(Bodies.objsize[moon], 2 * 12742000.0);
    // Works the elements out again from the stored position and velocity, so the checks below test
    // where the body was really put and not what was typed.
    Module1::ComputeOrbitalElements(moon, planet);
    EXPECT_NEAR(Bodies.ElemEccentricity[moon], 0.3, 1e-9);
    EXPECT_NEAR(Bodies.ElemInclination[moon], 25, 1e-7);
    // The semi-major axis was not edited, yet it must survive the placement. The shown value times
    // its unit's factor brings it to the unit of ElemSemiMajorAxis.
    const double km = in.shown.elements[elemedit::Sma].value * elemedit::SmaUnits[2].factor;
    EXPECT_NEAR(Bodies.ElemSemiMajorAxis[moon], km, km * 1e-9);
    // Orbital is shared state, so a mass left in it would outlast this edit.
    EXPECT_EQ(Module1::Orbital.PlacedMass, 0);
}

TEST_F(BodyEditTest, ElementsApplyWithoutARealReferenceChangesOnlyColourReferenceMassAndSize) {
    const double ts = Module1::Clock.timescale;
    auto in = ShownElements(planet, "Floating", false, {});
    // An eccentricity of 5 would be refused if the elements were used, so the writes checked below
    // also show that these boxes are passed over when the reference is no body.
    for (auto& e : in.elements) e = "5";
    in.mass = "2";
    in.size = "3";
    in.color = 0x00FF00;
    const BodySnapshot before = Snap(planet);
    elemedit::Apply(planet, in);
    const BodySnapshot after = Snap(planet);
    EXPECT_EQ(after.ref, "Floating");
    EXPECT_EQ(after.color, 0x00FF00);
    // The mass of 2 is stored as 2 times 10 squared, 200, and the size of 3 km as 3000 m.
    EXPECT_DOUBLE_EQ(after.mass, 2 * ts * ts);
    EXPECT_DOUBLE_EQ(after.size, 3000);
    // The stored element index still points at the sun even though the reference name is now
    // "Floating".
    EXPECT_EQ(after.elemRef, before.elemRef);
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.vy, before.vy);
}

TEST_F(BodyEditTest, BarycentreElementsDifferFromTheBodysOwn) {
    // A heavy moon moves the planet's barycentre far enough to tell the two
    // element sets apart.
    Bodies.objmass[moon] = Bodies.objmass[planet] / 2;
    elemedit::ComputeElements(moon, planet, false);
    const double own = Bodies.ElemSemiMajorAxis[moon];
    const double x0 = Bodies.objx[0], m0 = Bodies.objmass[0];
    elemedit::ComputeElements(moon, planet, true);
    // Asks for a difference above 0.1 percent, well beyond rounding, so the flag must really have
    // changed the reference.
    EXPECT_GT(std::fabs(Bodies.ElemSemiMajorAxis[moon] - own), own * 1e-3);
    // The stand-in slot of the floating point is given back.
    EXPECT_EQ(Bodies.objx[0], x0);
    EXPECT_EQ(Bodies.objmass[0], m0);
    // Sizes are stored as diameters, so with the radius flag set the factor doubles: a radius of 1
    // km is 2000 m.
    EXPECT_EQ(elemedit::SizeFactor({0, 0, 2, true}), 2000);
    EXPECT_EQ(elemedit::SizeFactor({0, 3, 2, true}), 138170000);
}

namespace {

// An eccentricity that puts no body on a closed orbit is refused before
// anything is written; one inside 0 <= e < 1 is placed.
TEST_F(BodyEditTest, ElementsApplyRefusesAnEccentricityOutsideZeroToOne) {
    struct Case {
        const char* ecc;
        bool refused;
    };
    // The lower bound is allowed and the upper is not: 0 is a circle, while 1 is already an open
    // orbit. "1e400" is too large for a double and must be refused as well.
    for (const Case& c : {Case{"1", true}, Case{"1.5", true}, Case{"-0.1", true}, Case{"1e400", true},
                          Case{"0", false}, Case{"0.99", false}}) {
        SCOPED_TRACE(c.ecc);
        auto in = ShownElements(moon, "Planet", false, {});
        in.elements[elemedit::Ecc] = c.ecc;
        // A harmless edit made alongside, so the snapshot comparison would reveal a colour written
        // before the refusal.
        in.color = 0x123456;
        const BodySnapshot before = Snap(moon);
        const std::string refusal = elemedit::Apply(moon, in);
        EXPECT_EQ(refusal.empty(), !c.refused);
        if (c.refused) {
            EXPECT_NE(refusal.find("Eccentricity"), std::string::npos);
            EXPECT_EQ(Snap(moon), before);
        }
    }
}

// The state-vector editor's elements are those about the body's reference,
// the same numbers the orbit box shows for the pair; without a body with a
// mass to go round there are none.
TEST_F(BodyEditTest, StateEditorElementsAreAboutTheReference) {
    // With the index pointing elsewhere, a right answer can come only from the reference name in
    // objref.
    Bodies.ElementsRefIndex[moon] = 0;  // never set: the floating point
    ASSERT_TRUE(objedit::ElementsAboutReference(moon));
    // Copied out because the call below writes its results to the same columns. The comparison is
    // exact, since the same pair must give the same numbers.
    const double sma = Bodies.ElemSemiMajorAxis[moon], ecc = Bodies.ElemEccentricity[moon];
    Module1::ComputeOrbitalElements(moon, planet);
    EXPECT_EQ(Bodies.ElemSemiMajorAxis[moon], sma);
    EXPECT_EQ(Bodies.ElemEccentricity[moon], ecc);
    EXPECT_GT(sma, 0);
    EXPECT_LT(ecc, 1);

    // No reference, a name that is no body, and the moon itself: none gives a body to go round.
    for (const char* ref : {"", "Floating", "Moon"}) {
        Bodies.objref[moon] = ref;
        EXPECT_FALSE(objedit::ElementsAboutReference(moon)) << ref;
    }
    // The valid reference is put back first, so the planet's zero mass is the one reason left for
    // the false result.
    Bodies.objref[moon] = "Planet";
    Bodies.objmass[planet] = 0;
    EXPECT_FALSE(objedit::ElementsAboutReference(moon));
}

}  // namespace

}  // namespace engine
