// Every number field of every window, given a text that holds no number:
// refused with a message naming the field, the field takes the focus, and
// nothing is applied.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "autopilot/FormControlCenter.h"
#include "autopilot/frmScreenShots.h"
#include "autopilot/screenshots_state.h"
#include "bodies/ObjEdit.h"
#include "bodies/frmCreateMultipleObjects.h"
#include "bodies/frmEditObjectsElements.h"
#include "instruments/OrbitCalculator.h"
#include "mainwindow/frmSetTime.h"
#include "program_fixture.h"
#include "support/bodies.h"
#include "platform/qt/windowregistry.h"
#include "support/windows.h"

namespace {

using testsupport::Shown;

// Whichever of the three kinds the field is takes the text; the casts to the other two give null
// and are passed over. A widget of a fourth kind would keep its old text, so a new kind of field
// needs a line here.
void Type(QWidget* field, const QString& text) {
    if (auto* e = qobject_cast<QLineEdit*>(field)) e->setText(text);
    // setEditText takes a text that matches no entry, but it does nothing on a box that is not
    // editable.
    if (auto* c = qobject_cast<QComboBox*>(field)) c->setEditText(text);
    if (auto* p = qobject_cast<QPlainTextEdit*>(field)) p->setPlainText(text);
}

// What Apply could change anywhere.
auto State() {
    const auto& t = Module1::Bodies;
    // The body count shows objects created, the clock shows a time set, and the last two show the
    // screen shot settings applied.
    std::vector<double> v{static_cast<double>(t.objects), Module1::Clock.SecondsElapsed,
                          static_cast<double>(Module1::ScreenShots.ScreenShotMax),
                          Module1::ScreenShots.ScreenShotInterval};
    // Bodies count from 1 and give nine values each, so two bodies make 4 + 2 * 9 = 22 numbers.
    // The vectors are compared exactly, which suits a step that must change nothing, and an added
    // body shows in the length as well.
    for (int i = 1; i <= t.objects; ++i)
        for (double x : {t.objx[i], t.objy[i], t.objz[i], t.objvx[i], t.objvy[i], t.objvz[i], t.objmass[i],
                         t.objsize[i], t.ElemEccentricity[i]})
            v.push_back(x);
    return v;
}

// The window is opened by a function and not when the table is built, because the test first has
// to set up the body that some editors open on. The field and the apply step point into that
// window and are good only while it exists.
struct FieldCase {
    const char* name;  // as the message names it
    // Opens the window, returns the field and the apply step.
    std::function<std::pair<QWidget*, std::function<void()>>(Form1&)> open;
};

// Body 2 is the Earth that the test adds before each case; it must be in the table before this is
// called.
template <class Editor>
Editor* Editor2(platform::Win kind) {
    platform::Windows().OpenOn(kind, 2);
    return Shown<Editor>();
}

// Each helper below serves one window and turns a choice of field into a case. The functions they
// return run after the helpers are gone, so they capture the choice by value.
std::vector<FieldCase> Cases() {
    // The field is given as a function of the window, since no window exists yet when the case is
    // made.
    auto objedit = [](std::function<QWidget*(ObjEdit*)> field, const char* name) {
        return FieldCase{name, [field](Form1&) {
                             auto* d = Editor2<ObjEdit>(platform::Win::ObjEdit);
                             return std::pair<QWidget*, std::function<void()>>{field(d), [d] { d->Apply_Click(); }};
                         }};
    };
    auto elements = [](int k, const char* name) {
        return FieldCase{name, [k](Form1&) {
                             auto* d = Editor2<frmEditObjectsElements>(platform::Win::frmEditObjectsElements);
                             // The order here gives k its meaning in the list below: k = 3 picks
                             // txtEccentricity, which is listed as "Eccentricity". A field moved
                             // here must move there too.
                             QWidget* fields[] = {d->txtMass, d->txtSize, d->txtSma, d->txtEccentricity,
                                                  d->txtInclination, d->txtPeri, d->txtLAN, d->txtMA};
                             return std::pair<QWidget*, std::function<void()>>{fields[k],
                                                                               [d] { d->btnApply_Click(); }};
                         }};
    };
    auto createMany = [](std::function<QWidget*(frmCreateMultipleObjects*)> field, const char* name) {
        return FieldCase{name, [field](Form1&) {
                             platform::Windows().Open(platform::Win::frmCreateMultipleObjects);
                             auto* d = Shown<frmCreateMultipleObjects>();
                             // The boxes that open empty hold numbers, so
                             // only the field under test is refused.
                             for (QLineEdit* box : {d->Text1, d->Text4, d->Text8, d->Text17}) box->setText("0.5");
                             // These fillers go in as the window opens, and the test types its bad
                             // text afterwards, so the field under test loses its filler and the
                             // others keep theirs.
                             d->Text6->setPlainText("1");
                             return std::pair<QWidget*, std::function<void()>>{field(d), [d] { d->Command1_Click(); }};
                         }};
    };
    // This window applies through Command2_Click, where the three other windows with numbered
    // commands use Command1_Click.
    auto setTime = [](std::function<QWidget*(frmSetTime*)> field, const char* name) {
        return FieldCase{name, [field](Form1&) {
                             auto* d = testsupport::Opened<frmSetTime>(platform::Win::frmSetTime);
                             return std::pair<QWidget*, std::function<void()>>{field(d), [d] { d->Command2_Click(); }};
                         }};
    };
    auto shots = [](std::function<QWidget*(autopilot::frmScreenShots*)> field, const char* name) {
        return FieldCase{name, [field](Form1&) {
                             platform::Windows().Open(platform::Win::frmScreenShots);
                             auto* d = Shown<autopilot::frmScreenShots>();
                             return std::pair<QWidget*, std::function<void()>>{field(d), [d] { d->Command1_Click(); }};
                         }};
    };
    auto calculator = [](int k, const char* name) {
        return FieldCase{name, [k](Form1&) {
                             platform::Windows().Open(platform::Win::OrbitCalculator);
                             auto* d = Shown<instruments::OrbitCalculator>();
                             // With a number in box 6, the case for box 7 is refused for box 7
                             // alone. In the case for box 6 itself the test types over the 7000.
                             d->Text[6]->setText("7000");
                             return std::pair<QWidget*, std::function<void()>>{d->Text[static_cast<std::size_t>(k)],
                                                                               [d] { d->Command1_Click(); }};
                         }};
    };
    // Several windows share a label such as "Mass", so a failure's trace names the field but not
    // its window; the order of the list tells them apart.
    return {
        objedit([](auto* d) { return d->Text1; }, "Mass"),
        objedit([](auto* d) { return d->Text8; }, "Size"),
        objedit([](auto* d) { return d->Text2; }, "Location X"),
        objedit([](auto* d) { return d->Text3; }, "Location Y"),
        objedit([](auto* d) { return d->Text4; }, "Location Z"),
        objedit([](auto* d) { return d->Text5; }, "Velocity X"),
        objedit([](auto* d) { return d->Text6; }, "Velocity Y"),
        objedit([](auto* d) { return d->Text7; }, "Velocity Z"),
        elements(0, "Mass"),
        elements(1, "Size"),
        elements(2, "Semi-major axis"),
        elements(3, "Eccentricity"),
        elements(4, "Inclination"),
        elements(5, "Argument of perifocus"),
        elements(6, "Longitude of the ascending node"),
        elements(7, "Mean anomaly"),
        createMany([](auto* d) { return d->Text3; }, "Number of Objects"),
        createMany([](auto* d) { return d->Text6; }, "Semi-major axis"),
        createMany([](auto* d) { return d->Text4; }, "Mass"),
        createMany([](auto* d) { return d->Text1; }, "Eccentricity"),
        createMany([](auto* d) { return d->Text14; }, "Mean anomaly"),
        createMany([](auto* d) { return d->Text5; }, "Mass (+/- %)"),
        setTime([](auto* d) { return d->TextYear; }, "Year"),
        setTime([](auto* d) { return d->ComboMonth; }, "Month"),
        setTime([](auto* d) { return d->ComboSecond; }, "Seconds"),
        shots([](auto* d) { return d->txtInterval; }, "Every"),
        shots([](auto* d) { return d->txtMax; }, "Maximum number of Screen Shots"),
        calculator(6, "Distance"),
        calculator(7, "Tangent Velocity"),
    };
}

// One main window serves all the cases, and each case begins with a new situation and ends with
// its window closed and deleted, so none sees what an earlier one left.
TEST_F(ProgramTest, EveryNumberFieldRefusesTextWithoutANumber) {
    auto form = Start();
    for (const FieldCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        form->mnuNew_Click();
        testsupport::AddBody("Earth", 1, 1.496e8, 0, 0, 0, 29.78, 0);
        Module1::Bodies.objref[2] = "Sun";
        Module1::RefreshObjectLists();
        auto [field, apply] = c.open(*form);
        ASSERT_NE(field, nullptr);
        Type(field, "abc");
        // The state is taken after the typing, so only what the apply step does can make a
        // difference.
        const auto before = State();
        // Messages that came while the situation was set up or the window opened must not count as
        // the refusal.
        messages.clear();
        apply();
        // Exactly one message: a second would mean that another field was refused too, and with
        // none the next line would have nothing to read.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(c.name), std::string::npos) << messages[0];
        // The window's focusWidget is asked, not hasFocus, because it names the field given the
        // focus even when the window is not the active one.
        EXPECT_EQ(field->window()->focusWidget(), field);
        EXPECT_EQ(State(), before);
        EXPECT_TRUE(field->window()->isVisible());
        field->window()->close();
        // A deletion put off with deleteLater waits for an event loop, and none runs between the
        // cases. Sending it here lets the next case that opens this kind of window start with a
        // new one; field and apply must not be used after this.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    form->close();
}

}  // namespace
