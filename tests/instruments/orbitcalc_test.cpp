// The orbit calculator: its two computations and the window around them.
#include <cmath>

#include "instruments/OrbitCalculator.h"
#include "instruments/RefBox.h"
#include "instruments/orbitcalc.h"
#include "instruments_fixture.h"
#include "platform/qt/windowregistry.h"

using instruments::ApsisFields;
using instruments::ComputeFromApsides;

namespace {

// Tells an empty field from one that reads as 0. Callers that dereference the result at once rely
// on the field being filled.
std::optional<double> Read(const QLineEdit* e) {
    const std::string s = e->text().toStdString();
    if (s.empty()) return std::nullopt;
    return platform::Val(s);
}

}  // namespace

TEST(OrbitCalculation, FromApsides) {
    // Distances are in km, speeds in km/s. The mass is stored times the square of the step, so 1
    // at 1 s and 100 at 10 s are the same body. The circular case can be checked by hand: a turn
    // of 2 pi * 6378 km at 7.8973 km/s takes 5074.4 s. In the others speed times distance agrees
    // at both ends: 1.6062 * 42164 equals 10.1412 * 6678 to rounding.
    struct Case {
        const char* name;
        double ra, rp, mass, timescale;
        double va, vp, T;
    } const cases[] = {
        {"circular at the Earth's radius", 6378, 6378, 1, 1, 7.8973, 7.8973, 5074.4},
        {"the same with a step of 10 s", 6378, 6378, 100, 10, 7.8973, 7.8973, 5074.4},
        {"apogee 42164, perigee 6678", 42164, 6678, 1, 1, 1.6062, 10.1412, 38019.2},
        {"apogee below perigee swaps the speeds", 6678, 42164, 1, 1, 10.1412, 1.6062, 38019.2},
    };
    for (const Case& c : cases) {
        ApsisFields f;
        ComputeFromApsides(f, c.ra, c.rp, c.mass, c.timescale);
        ASSERT_TRUE(f.va && f.vp && f.T) << c.name;
        EXPECT_NEAR(*f.va, c.va, 1e-3) << c.name;
        EXPECT_NEAR(*f.vp, c.vp, 1e-3) << c.name;
        EXPECT_NEAR(*f.T, c.T, 0.5) << c.name;
    }
}

TEST(OrbitCalculation, FailingApsisStepsKeepTheirPreviousValues) {
    ApsisFields fresh;
    // With both distances 0 the speeds cannot be computed and stay empty, while a and T still come
    // out as 0: a failing step does not stop the ones after it.
    ComputeFromApsides(fresh, 0, 0, 1, 1);
    EXPECT_FALSE(fresh.va);
    EXPECT_FALSE(fresh.vp);
    EXPECT_EQ(fresh.a, 0.0);
    EXPECT_EQ(fresh.T, 0.0);

    ApsisFields used;
    ComputeFromApsides(used, 6378, 6378, 1, 1);
    ComputeFromApsides(used, 0, 0, 1, 1);
    EXPECT_NEAR(*used.va, 7.8973, 1e-3) << "kept from the previous computation";
    EXPECT_EQ(used.T, 0.0);
    for (double v : {*used.va, *used.vp, *used.vca, *used.T}) EXPECT_TRUE(std::isfinite(v));
}

TEST(OrbitCalculation, FromAState) {
    // In km^3/s^2, about 397636, which makes the circular speed at 7000 km about 7.54 km/s.
    const double mu = 5.97369125232006e24 / 1.5023e19;
    const double r = 7000, vc = std::sqrt(mu / r);
    // No radial velocity: purely tangential, so the state is the perigee.
    const auto fast = instruments::ApsidesFromState(r, 1.1 * vc, 0, 1, 1);
    ASSERT_TRUE(fast);
    EXPECT_NEAR(fast->perigee, r, 0.5);
    // At 1.1 times the circular speed, v^2 * r / mu is 1.21, so the semi-major axis is r / (2 -
    // 1.21). Twice that less r leaves r * 1.21 / 0.79, about 10722 km.
    EXPECT_NEAR(fast->apogee, r * 1.21 / (2 - 1.21), 5);
    // The same state with the mass stored at a step of 10 s.
    const auto scaled = instruments::ApsidesFromState(r, 1.1 * vc, 0, 100, 10);
    ASSERT_TRUE(scaled);
    EXPECT_NEAR(scaled->perigee, fast->perigee, 1e-6);

    struct Empty {
        const char* name;
        double r, vt, vr, mass;
    } const empties[] = {
        {"distance 0", 0, 7, 1, 1},
        {"central mass 0", 7000, 7, 1, 0},
    };
    // Both inputs give an empty result, not an infinite or NaN apsis.
    for (const Empty& e : empties)
        EXPECT_FALSE(instruments::ApsidesFromState(e.r, e.vt, e.vr, e.mass, 1)) << e.name;
}

TEST(OrbitCalculation, NumberTexts) {
    platform::SetDisplayMarks({".", ","});
    // Outer spaces and grouping marks are passed over, while a second decimal mark makes the whole
    // text no number.
    EXPECT_EQ(instruments::LocaleNumber(" 42,164.125 "), 42164.125);
    EXPECT_FALSE(instruments::LocaleNumber("abc"));
    EXPECT_FALSE(instruments::LocaleNumber("1.2.3"));
    EXPECT_FALSE(instruments::LocaleNumber(""));
    platform::SetDisplayMarks({",", "."});
    EXPECT_EQ(instruments::LocaleNumber("42.164,5"), 42164.5);
    // The display's decimal mark is still "," here, so the texts show that PlainNumber does not
    // follow it and that platform::Val can read them back. The tolerance is relative because the
    // values run from 0.000123 to 1e20.
    for (double v : {7.897123456789012, 1e20, 0.000123, -5074.5}) {
        const std::string text = instruments::PlainNumber(v);
        EXPECT_EQ(text.find(','), std::string::npos) << text;
        EXPECT_NEAR(platform::Val(text), v, std::fabs(v) * 1e-14) << text;
    }
    // The marks outlast the test, so the usual pair is put back for whatever runs next.
    platform::SetDisplayMarks({".", ","});
}

class Calculator : public InstrumentsTest {
protected:
    void SetUp() override {
        InstrumentsTest::SetUp();
        platform::SetDisplayMarks({".", ","});
        AddBody("Earth", 0, 0, 0, 0, 0, 0, 1);
        // A diameter in metres: half of 12756000 m is the 6378 km the calculator opens with.
        Module1::Bodies.objsize[1] = 12756000;
        AddBody("Sat", 7e6, 0, 0, 0, 8000, 0);
    }
};

TEST_F(Calculator, OpensOnBodyOneAndComputesFromItsRadius) {
    form->MenuItem(MenuEntry::OrbitCalculatorMnu)->trigger();
    instruments::OrbitCalculator* calc = instruments::OrbitCalculatorInstance();
    ASSERT_TRUE(calc && calc->isVisible());
    EXPECT_TRUE(Module1::Instruments.OrbitCalculatorLoaded);
    EXPECT_EQ(calc->CentralObject, 1);
    EXPECT_EQ(calc->Text[1]->text(), "6378");
    EXPECT_NEAR(*Read(calc->Text[3]), 7.8973, 1e-3);
    EXPECT_NEAR(*Read(calc->Text[5]), 5074.4, 0.5);
    Module1::RefreshObjectLists();
    EXPECT_EQ(calc->CentralObject, 1) << "kept through a refresh";
    calc->Command2_Click();
    EXPECT_FALSE(Module1::Instruments.OrbitCalculatorLoaded);
}

TEST_F(Calculator, TakesItsStateWholeFromReferenceBoxOne) {
    Module1::Bodies.focusobj = 1;
    platform::Windows().Open(platform::Win::RefBox1);
    // The order matters: the reference box's labels must be filled before the calculator opens and
    // takes over their texts as shown, "7,000." with its mask.
    form->Hooks().refreshInstruments();
    instruments::RefBox* box = instruments::ReferenceBox(1);
    EXPECT_EQ(box->Label[1]->text(), "7,000.");
    form->MenuItem(MenuEntry::OrbitCalculatorMnu)->trigger();
    instruments::OrbitCalculator* calc = instruments::OrbitCalculatorInstance();
    EXPECT_EQ(calc->Text[6]->text(), "7,000.");
    EXPECT_EQ(calc->Text[7]->text(), "8.");
    // 8 km/s tangential at 7000 km: the state is the perigee.
    EXPECT_NEAR(*Read(calc->Text[2]), 7000, 0.5);
    // 8 km/s is above the circular speed of about 7.54 km/s at this distance, so the other apsis
    // lies farther out.
    EXPECT_GT(*Read(calc->Text[1]), 7000);

    // A distance holding no number is refused and nothing is computed: the
    // results stay as they were.
    QStringList results;
    for (int k : {1, 2, 3, 4, 5}) results << calc->Text[static_cast<std::size_t>(k)]->text();
    calc->Text[6]->setText("not a distance");
    messages.clear();
    calc->Command1_Click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Distance"), std::string::npos);
    for (int k : {1, 2, 3, 4, 5}) EXPECT_EQ(calc->Text[static_cast<std::size_t>(k)]->text(), results[k - 1]) << k;
    for (int k : {1, 2, 3, 4, 5}) calc->Text[static_cast<std::size_t>(k)]->clear();

    // The fields were just emptied, so this text gives the click something to clear: entering the
    // state field Text[7] must wipe the apsis side.
    calc->Text[1]->setText("1");
    Click(calc->Text[7]);
    for (int k : {1, 2, 3, 4, 5, 9, 11}) EXPECT_TRUE(calc->Text[static_cast<std::size_t>(k)]->text().isEmpty()) << k;
}
