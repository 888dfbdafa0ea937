// The delta-longitude box: the difference of two true longitudes, unreduced.
#include "instruments_fixture.h"

using instruments::frmDeltaLong;

namespace {

// Checks that the box shows the first body's true longitude minus the second's, not brought back
// within one half turn. The fixture class places the Sun, West and East as bodies 1, 2 and 3, with
// West in focus, so a new box pairs West with East and 350 - 10 gives 340. Each test adds a box
// into slot 1 and then refreshes it, by refStep() or by a drawn frame, before reading a number.
frmDeltaLong* DeltaLongBox(int k) { return Module1::DeltaLongBoxes.Form(k); }

double EditNum(const QLineEdit* e) { return platform::Val(e->text().toStdString()); }

}  // namespace

class DeltaLongitude : public InstrumentsTest {
protected:
    // Two planets on circular orbits about the Sun, at 350 and 10 degrees.
    void SetUp() override {
        InstrumentsTest::SetUp();
        AddBody("Sun", 0, 0, 0, 0, 0, 0, 333000);
        Planet("West", 350);
        Planet("East", 10);
        auto& t = Module1::Bodies;
        t.ElementsRefIndex[2] = 1;
        t.ElementsRefIndex[3] = 1;
        t.focusobj = 2;
    }
    void Planet(const std::string& name, double degrees) {
        const double r = 1.5e11;
        const double th = degrees * 3.14159265358979 / 180;
        // Speed sqrt(mu / r), set at right angles to the radius below, is what makes the orbit
        // circular.
        const double v = std::sqrt(333000 * 398600432896939.0 / r);
        AddBody(name, r * std::cos(th), r * std::sin(th), 0, -v * std::sin(th), v * std::cos(th), 0);
    }
};

TEST_F(DeltaLongitude, LongitudesStraddlingZeroDifferNearlyAFullTurn) {
    ASSERT_EQ(instruments::AddDeltaLongBox(), 1);
    frmDeltaLong* box = DeltaLongBox(1);
    EXPECT_EQ(box->Caption(), "West - East");
    EXPECT_EQ(box->Text1->text(), "Text1");
    box->refStep();
    EXPECT_NEAR(EditNum(box->Text1), 340, 1e-3);

    // List entries count from 0 and bodies from 1: entry 2 is East and entry 1 West, so the result
    // is 10 - 350 = -340.
    Pick(box->Combo1, 2);
    Pick(box->Combo2, 1);
    box->refStep();
    EXPECT_NEAR(EditNum(box->Text1), -340, 1e-3);
    EXPECT_TRUE(box->Text1->text().startsWith("-"));

    Pick(box->Combo2, 2);
    box->refStep();
    EXPECT_EQ(box->Text1->text(), "0");
}

TEST_F(DeltaLongitude, DrawnFramesRefreshItAfterTheOtherBoxesOfItsSlot) {
    instruments::AddDeltaLongBox();
    Module1::View.pplot = true;
    form->plot();
    EXPECT_NEAR(EditNum(DeltaLongBox(1)->Text1), 340, 1e-3);
}

TEST_F(InstrumentsTest, DeltaLongitudeListsKeepTheirDesignTextWithoutBodies) {
    instruments::AddDeltaLongBox();
    EXPECT_EQ(Text(DeltaLongBox(1)->Combo1), "Combo1");
    EXPECT_EQ(Text(DeltaLongBox(1)->Combo2), "Combo1");
    EXPECT_EQ(DeltaLongBox(1)->Text1->text(), "Text1");
    DeltaLongBox(1)->close();
    EXPECT_FALSE(Module1::DeltaLongBoxes.InUse[1]);
    EXPECT_EQ(instruments::AddDeltaLongBox(), 1);
}

TEST_F(DeltaLongitude, EachBodyWorksAboutTheBodyItsReferenceNames) {
    auto& t = Module1::Bodies;
    t.objref[2] = "Sun";
    t.objref[3] = "Sun";
    t.ElementsRefIndex[2] = 0;  // another window's last pick
    t.ElementsRefIndex[3] = 0;
    // Seen from body 0 here, the planets would lie near 184 and 176 degrees, about 8.5 apart; 340
    // shows that objref decided the centre.
    t.objx[0] = 5e11;  // the floating point far from the Sun
    ASSERT_EQ(instruments::AddDeltaLongBox(), 1);
    DeltaLongBox(1)->refStep();
    EXPECT_NEAR(EditNum(DeltaLongBox(1)->Text1), 340, 1e-3);
}
