// The orbit box: state vector and element read-outs, the pair a pick
// adopts, the element reference it sets, highlighting, the list refresh.
#include <QRegularExpression>

#include "engine/orbital.h"

#include "instruments_fixture.h"

using instruments::RefBoxOrbit1;

namespace {

// Slots count from 1. A box has to be open in slot k, since most callers use the result without
// testing it for null.
RefBoxOrbit1* OrbitBox(int k) { return Module1::OrbitBoxes.Form(k); }

double Num(const QLabel* l) { return platform::Val(l->text().toStdString()); }

}  // namespace

TEST_F(InstrumentsTest, StateVectorIsAMinusBInKilometresAndKilometresPerSecond) {
    // Velocities are held per time step, so with a step of 10 s the read-out divides their
    // difference by 10: (12445 - 100) / 10 = 1234.5 m/s, shown as 1.2345 km/s. Positions are plain
    // metres: 7e6 - 1e6 shows as 6000 km and -2.5e6 - 0.5e6 as -3000 km.
    Module1::Clock.timescale = 10;
    AddBody("Earth", 1e6, 0.5e6, 0, 100, 0, 0, 1);
    const int sat = AddBody("Sat", 7e6, -2.5e6, 1000, 12445, -5000, 0, 0, "Earth");
    form->SetPopupObject(sat);
    form->mnuDisplayOrbitalElements_Click();
    RefBoxOrbit1* box = OrbitBox(1);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Caption(), "Sat - Earth");
    EXPECT_EQ(box->Srbo1a, 2);
    EXPECT_EQ(box->Srbo1b, 1);
    // Opening the box this way already records Earth as the element reference of body 2, before
    // any refStep.
    EXPECT_EQ(Module1::Bodies.ElementsRefIndex[2], 1);
    box->refStep();
    EXPECT_EQ(Text(box->lblX), "6000");
    EXPECT_EQ(Text(box->lblY), "-3000");
    EXPECT_EQ(Text(box->lblZ), "1");
    EXPECT_EQ(Text(box->lblXd), "1.2345");
    EXPECT_EQ(Text(box->lblYd), "-0.5");
    EXPECT_EQ(Text(box->lblZd), "0");
}

class OrbitElements : public InstrumentsTest {
protected:
    // A 10000 km orbit inclined 30 degrees, seen at its periapsis at 7000 km.
    void SetUp() override {
        InstrumentsTest::SetUp();
        AddBody("Earth", 0, 0, 0, 0, 0, 0, 1);
        // The speed is sqrt(7451.13^2 + 4301.91^2), about 8603.8 m/s, split over y and z as cos 30
        // and sin 30, which tilts the orbit. It is square to the radius along x, so the body
        // stands at an apsis. The expected values follow: eccentricity 1 - 7000 / 10000 = 0.3 and
        // apoapsis 2 * 10000 - 7000 = 13000 km.
        AddBody("Sat", 7e6, 0, 0, 0, 7451.13051896456, 4301.912210891223, 0, "Earth");
    }
};

TEST_F(OrbitElements, ElementsUseTheirMasks) {
    instruments::AddOrbitBox();
    RefBoxOrbit1* box = OrbitBox(1);
    // Row 1 of the first list is body 2. The second list stays on "Reference Object", so B comes
    // from the satellite's own reference name, "Earth", which is body 1.
    Pick(box->Combo1, 1);
    ASSERT_EQ(Text(box->Combo2), "Reference Object");
    EXPECT_EQ(box->Srbo1a, 2);
    EXPECT_EQ(box->Srbo1b, 1);
    box->refStep();
    // The mask keeps its decimal point when no decimals follow, hence the bare point at the end.
    EXPECT_EQ(Text(box->lblSMA), "10,000.");
    EXPECT_EQ(Text(box->lblobjPerDist), "7,000.");
    EXPECT_EQ(Text(box->lblObjAppDist), "13,000.");
    // ".###############": no digit before the point.
    EXPECT_TRUE(Text(box->lblEcc).starts_with("."));
    EXPECT_NEAR(Num(box->lblEcc), 0.3, 1e-9);
    // "###.##,###,##0,###": at least eight decimals, at most eleven.
    EXPECT_TRUE(QRegularExpression("^30\\.[0-9]{8,11}$").match(box->lblInc->text()).hasMatch())
        << Text(box->lblInc);
    EXPECT_NEAR(Num(box->lblInc), 30, 1e-6);
    EXPECT_NEAR(Num(box->lblMa), 0, 1e-4);
    EXPECT_FALSE(Text(box->lblPer).empty());
}

TEST_F(OrbitElements, DefaultBoxShowsThePairPickedLastWithAPlainApoapsis) {
    instruments::AddOrbitBox();
    Pick(OrbitBox(1)->Combo1, 1);
    RefBoxOrbit1* def = instruments::ShowDefaultOrbitBox();
    EXPECT_TRUE(Module1::Instruments.refboxorbit1loaded);
    EXPECT_EQ(def->Caption(), "Sat - Earth");
    // The default box gets its numbers through the form's plot, with pplot set beforehand, not
    // from a direct refStep as the extra boxes do here.
    Module1::View.pplot = true;
    form->plot();
    EXPECT_EQ(Text(def->lblSMA), "10,000.");
    EXPECT_EQ(Text(def->lblObjAppDist).find(','), std::string::npos);
    EXPECT_NEAR(Num(def->lblObjAppDist), 13000, 1e-6);
    // The default box is tracked by its own flag, apart from the slots, so closing it leaves slot
    // 1 taken.
    def->close();
    EXPECT_FALSE(Module1::Instruments.refboxorbit1loaded);
    EXPECT_TRUE(Module1::OrbitBoxes.InUse[1]);
}

TEST_F(InstrumentsTest, ABoxOpenedBeforeAnyPickStartsOnTheFloatingPoint) {
    AddBody("Earth", 0, 0, 0);
    AddBody("Moon", 1, 0, 0);
    instruments::AddOrbitBox();
    RefBoxOrbit1* box = OrbitBox(1);
    EXPECT_EQ(Text(box->Combo2), "Reference Object");
    // "Floating" is shown although it is no row: the first list holds just the two bodies, the
    // second the same two after "Reference Object". Index 0 stands for the floating point.
    EXPECT_EQ(Text(box->Combo1), "Floating");
    EXPECT_EQ(box->Srbo1a, 0);
    EXPECT_EQ(box->Caption(), "Floating - Floating");
    EXPECT_EQ(box->Combo2->count(), 3);
    EXPECT_EQ(box->Combo1->count(), 2);
}

// Earth, Moon and a satellite of the Earth; two orbit boxes on the
// satellite, box 1 about the Earth.
class TwoBoxesOnSat : public InstrumentsTest {
protected:
    void SetUp() override {
        InstrumentsTest::SetUp();
        AddBody("Earth", 0, 0, 0, 0, 0, 0, 1);
        AddBody("Moon", 3.8e8, 0, 0, 0, 1000, 0, 0.0123);
        AddBody("Sat", 7e6, 0, 0, 0, 7500, 0, 0, "Earth");
        instruments::AddOrbitBox();
        instruments::AddOrbitBox();
        // The satellite is body 3, so row 2 here. In the second list the leading "Reference
        // Object" moves each body down one row, which makes row 1 Earth.
        Pick(OrbitBox(1)->Combo1, 2);
        Pick(OrbitBox(1)->Combo2, 1);  // Earth
    }
};

TEST_F(TwoBoxesOnSat, TheLastPickSetsItsElementReference) {
    // ElementsRefIndex has one entry per body, so two boxes on the satellite share it and the
    // later pick wins.
    EXPECT_EQ(Module1::Bodies.ElementsRefIndex[3], 1);
    Pick(OrbitBox(2)->Combo1, 2);
    Pick(OrbitBox(2)->Combo2, 2);  // Moon
    EXPECT_EQ(Module1::Bodies.ElementsRefIndex[3], 2);
    EXPECT_EQ(OrbitBox(1)->Srbo1b, 1);
    // About the Moon, x would read 7000 - 380000 = -373000. The step must use box 1's own B
    // without writing it back over the shared entry.
    OrbitBox(1)->refStep();
    // The state vector stays relative to the box's own B.
    EXPECT_EQ(Text(OrbitBox(1)->lblX), "7000");
    EXPECT_EQ(Module1::Bodies.ElementsRefIndex[3], 2);
}

TEST_F(InstrumentsTest, AReferenceNameThatNamesNoBodyKeepsB) {
    AddBody("Earth", 0, 0, 0);
    // A pick goes by name, so choosing the first "Probe" still ends at body 3. The differing
    // references tell which one was used: B becomes 1 through "Earth".
    AddBody("Probe", 1, 0, 0, 0, 0, 0, 0, "Floating");
    AddBody("Probe", 2, 0, 0, 0, 0, 0, 0, "Earth");
    instruments::AddOrbitBox();
    RefBoxOrbit1* box = OrbitBox(1);
    Pick(box->Combo1, 1);  // "Probe": the later of the two
    EXPECT_EQ(box->Srbo1a, 3);
    EXPECT_EQ(box->Srbo1b, 1);
    Module1::Bodies.objref[3] = "Floating";
    // Row 0 is "Reference Object", which looks the reference name up again. "Floating" matches no
    // body, so B stays 1 and does not drop to 0.
    Pick(box->Combo2, 0);
    EXPECT_EQ(box->Srbo1b, 1);
}

TEST_F(InstrumentsTest, ClickingARowHighlightsItsValue) {
    AddBody("Earth", 0, 0, 0);
    instruments::AddOrbitBox();
    RefBoxOrbit1* box = OrbitBox(1);
    Click(box->lblSMA);
    EXPECT_EQ(box->ForeColorOf(box->lblSMA), 0x00FF00u);
    // Clicking a caption works like clicking its value: the highlight moves to lblX and lblSMA
    // goes back to white.
    Click(box->Label1);
    EXPECT_EQ(box->ForeColorOf(box->lblX), 0x00FF00u);
    EXPECT_EQ(box->ForeColorOf(box->lblSMA), 0xFFFFFFu);
    // f and theta hide and show the first list instead.
    EXPECT_TRUE(box->Combo1->isVisible());
    Click(box->Label9);
    EXPECT_FALSE(box->Combo1->isVisible());
    Click(box->Label11);
    EXPECT_TRUE(box->Combo1->isVisible());
    EXPECT_EQ(box->ForeColorOf(box->lblTA), 0xFFFFFFu);
    EXPECT_EQ(box->ForeColorOf(box->lblX), 0x00FF00u);
}

TEST_F(InstrumentsTest, ListRefreshReselectsExtraBoxesAndRetextsTheDefaultBox) {
    AddBody("Earth", 0, 0, 0);
    AddBody("Moon", 1, 0, 0, 0, 0, 0, 0, "Earth");
    instruments::AddOrbitBox();
    Pick(OrbitBox(1)->Combo1, 1);
    RefBoxOrbit1* def = instruments::ShowDefaultOrbitBox();
    AddBody("Probe", 2, 0, 0);
    Module1::RefreshObjectLists();

    RefBoxOrbit1* box = OrbitBox(1);
    // The refresh drops the "Reference Object" row from an extra box and selects the resolved
    // reference by name, so row k of its second list is now body k + 1. The default box keeps that
    // row, hence its count of 4.
    EXPECT_EQ(box->Combo2->count(), 3);  // names only
    EXPECT_EQ(Text(box->Combo1), "Moon");
    EXPECT_EQ(Text(box->Combo2), "Earth");
    EXPECT_EQ(box->Srbo1b, 1);

    EXPECT_EQ(def->Combo2->count(), 4);
    EXPECT_EQ(def->Combo2->itemText(0), "Reference Object");
    EXPECT_EQ(Text(def->Combo1), "Moon");
    EXPECT_EQ(Text(def->Combo2), "Earth");
    EXPECT_EQ(def->Caption(), "Moon - Earth");
}

TEST_F(TwoBoxesOnSat, EachWorksAboutItsOwnSecondBody) {
    Pick(OrbitBox(2)->Combo1, 2);
    Pick(OrbitBox(2)->Combo2, 2);  // Moon, picked last
    OrbitBox(2)->refStep();
    // Copied before box 1 steps, because box 2's label is overwritten below to format the expected
    // text.
    const std::string aboutMoon = Text(OrbitBox(2)->lblSMA);
    OrbitBox(1)->refStep();
    const std::string aboutEarth = Text(OrbitBox(1)->lblSMA);
    // Fills the satellite's entry in the shared element table about Earth, so that the next line
    // can format the text box 1 should have shown.
    Module1::ComputeOrbitalElements(3, 1);
    instruments::ShowMasked(OrbitBox(2)->lblSMA, Module1::Bodies.ElemSemiMajorAxis[3], "###,###,###,##0.###");
    EXPECT_EQ(aboutEarth, Text(OrbitBox(2)->lblSMA)) << "box 1 about Earth";
    EXPECT_NE(aboutEarth, aboutMoon);
    EXPECT_EQ(Module1::Bodies.ElementsRefIndex[3], 2) << "the last pick still records its reference";
}

namespace {

// "Display Orbital Elements" on a body without a reference, after a box on
// another pair: the new box's second list shows nothing and no stored
// reference changes.
TEST_F(TwoBoxesOnSat, PresetWithAnEmptyReferenceLeavesEveryReference) {
    auto& t = Module1::Bodies;
    t.objref[2] = "";  // the Moon has no reference
    t.ElementsRefIndex[2] = 0;
    const auto rbo1b = Module1::Instruments.rbo1b;
    const int slot = instruments::AddOrbitBox();
    instruments::PresetOrbitBox(slot, "Moon", "");
    RefBoxOrbit1* box = OrbitBox(slot);
    EXPECT_EQ(box->Combo1->currentText().toStdString(), "Moon");
    EXPECT_EQ(box->Combo2->currentText().toStdString(), "");
    EXPECT_EQ(t.ElementsRefIndex[2], 0);
    EXPECT_EQ(Module1::Instruments.rbo1b, rbo1b);
    EXPECT_EQ(OrbitBox(1)->Srbo1b, 1);
}

}  // namespace
