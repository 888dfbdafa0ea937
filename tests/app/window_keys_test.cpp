// Esc and Enter in the program's windows: one key, one action. A window whose
// keys go to the program-wide shortcuts switches full screen on Esc and
// stays open; any other window closes on Esc (pressing its Cancel or Close
// button where it has one) and passes nothing on; Enter presses no button
// that no one made the default.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <functional>
#include <string>

#include "autopilot/frmAutoPilot.h"
#include "bodies/ObjEdit.h"
#include "bodies/frmDeleteObjects.h"
#include "bodies/frmEditObjectsElements.h"
#include "instruments/frmOutputFile.h"
#include "overlays/frmRotatingPeriod.h"
#include "overlays/overlays_state.h"
#include "platform/qt/colordialog.h"
#include "platform/qt/windowkeys.h"
#include "program_fixture.h"
#include "support/bodies.h"
#include "platform/qt/windowregistry.h"
#include "support/windows.h"

namespace {

using testsupport::Shown;

// A key typed into w (which takes the keyboard within its window first).
void TypeKey(QWidget* w, int key) {
    w->setFocus();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

class WindowKeysTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        platform::SetColorResponder([this](const platform::ColorRequest&) {
            ++colourChoosers;
            return std::optional<int32_t>();
        });
        form = Start();
        testsupport::AddBody("Earth", 1, 1.496e8, 0, 0, 0, 29.78, 0);
        Module1::Bodies.objref[2] = "Sun";
        Module1::RefreshObjectLists();
    }
    void TearDown() override {
        form->close();
        form.reset();
        platform::SetColorResponder({});
        ProgramTest::TearDown();
    }
    bool FullScreen() const { return !form->Titlebar(); }

    std::unique_ptr<Form1> form;
    int colourChoosers = 0;
};

// Esc in the rotating-frame dialog used to close it and switch full screen.
TEST_F(WindowKeysTest, EscInRotatingFrameAdjustmentOnlySwitchesFullScreen) {
    form->MenuItem(MenuEntry::mnuRotatingFrameAdjustment)->trigger();
    auto* d = platform::Windows().Find<overlays::frmRotatingPeriod>(platform::Win::frmRotatingPeriod);
    ASSERT_NE(d, nullptr);
    struct Case {
        const char* where;
        QWidget* at;
        bool forwards;  // the Part has this control pass its keys on
    };
    const Case cases[] = {
        {"the dialog", d, true},
        {"its OK button", testsupport::ButtonCaptioned(d, "OK"), true},
        {"a step button", testsupport::ButtonCaptioned(d, "+10%"), true},
        {"its period box", d->findChild<QLineEdit*>(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ASSERT_NE(c.at, nullptr);
        const bool before = FullScreen();
        TypeKey(c.at, Qt::Key_Escape);
        EXPECT_EQ(FullScreen(), c.forwards ? !before : before);
        EXPECT_EQ(platform::Windows().Find<overlays::frmRotatingPeriod>(platform::Win::frmRotatingPeriod), d)
            << "the dialog stays open";
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(Module1::Overlays.RotatingFormLoaded);
    }
    // Enter presses the step button that has the keyboard, as a click does,
    // and nothing from the period box.
    const double period = Module1::View.RotatingPeriod;
    TypeKey(d->findChild<QLineEdit*>(), Qt::Key_Return);
    EXPECT_EQ(Module1::View.RotatingPeriod, period);
    TypeKey(testsupport::ButtonCaptioned(d, "+10%"), Qt::Key_Return);
    EXPECT_DOUBLE_EQ(Module1::View.RotatingPeriod, period * 1.1);
    EXPECT_TRUE(d->isVisible());
    if (FullScreen()) form->KeyPresses(27);
}

// The editors' buttons were Qt's auto-default ones: Enter in a number box
// opened the colour chooser of the state-vector editor.
TEST_F(WindowKeysTest, EnterInTheBodyEditorsOpensNoColourChooser) {
    struct Editor {
        const char* name;
        std::function<QWidget*()> open;
        std::function<std::vector<QWidget*>(QWidget*)> fields;
    };
    const Editor editors[] = {
        {"state vectors",
         [&]() -> QWidget* {
             platform::Windows().OpenOn(platform::Win::ObjEdit, 2);
             return Shown<ObjEdit>();
         },
         [](QWidget* w) {
             auto* d = static_cast<ObjEdit*>(w);
             return std::vector<QWidget*>{d->Text1, d->Text8, d->Text5, d->Combo1};
         }},
        {"orbital elements",
         [&]() -> QWidget* {
             platform::Windows().OpenOn(platform::Win::frmEditObjectsElements, 2);
             return Shown<frmEditObjectsElements>();
         },
         [](QWidget* w) {
             auto* d = static_cast<frmEditObjectsElements*>(w);
             return std::vector<QWidget*>{d->txtMass, d->txtSma, d->txtEccentricity};
         }},
    };
    for (const Editor& e : editors) {
        SCOPED_TRACE(e.name);
        QWidget* d = e.open();
        ASSERT_NE(d, nullptr);
        const double mass = Module1::Bodies.objmass[2];
        for (QWidget* field : e.fields(d)) {
            TypeKey(field, Qt::Key_Return);
            TypeKey(field, Qt::Key_Enter);
        }
        EXPECT_EQ(colourChoosers, 0);
        EXPECT_TRUE(d->isVisible()) << "Enter closed nothing";
        EXPECT_EQ(Module1::Bodies.objmass[2], mass) << "Enter applied nothing";
        EXPECT_TRUE(platform::AutoDefaultButtons(d).empty());
        d->close();
    }
}

// Windows that keep their keys close on Esc, as their close box or their
// Cancel/Close button does, and the key goes no further: no full screen.
TEST_F(WindowKeysTest, OtherWindowsCloseOnEscAndPassNothingOn) {
    // The Output File window: closed like its close box, its settings kept.
    form->MenuItem(MenuEntry::mnuOutputFile)->trigger();
    auto* out = platform::Windows().Find<instruments::frmOutputFile>(platform::Win::frmOutputFile);
    ASSERT_TRUE(out && out->isVisible());
    TypeKey(out, Qt::Key_Escape);
    EXPECT_FALSE(out->isVisible());
    EXPECT_FALSE(out->Loaded());
    EXPECT_FALSE(FullScreen());

    // The elements editor's Esc is its Cancel: the simulation it paused runs on.
    Module1::Loop.Paused = false;
    platform::Windows().OpenOn(platform::Win::frmEditObjectsElements, 2);
    auto* elements = Shown<frmEditObjectsElements>();
    ASSERT_NE(elements, nullptr);
    EXPECT_TRUE(Module1::Loop.Paused);
    TypeKey(elements->txtMass, Qt::Key_Escape);
    EXPECT_EQ(Shown<frmEditObjectsElements>(), nullptr);
    EXPECT_FALSE(Module1::Loop.Paused);
    form->StopTimer();
    Module1::Loop.Paused = true;
    EXPECT_FALSE(FullScreen());

    // The autopilot editor.
    form->MenuItem(MenuEntry::mnuAutoPilot)->trigger();
    auto* pilot = Shown<autopilot::frmAutoPilot>();
    ASSERT_NE(pilot, nullptr);
    TypeKey(pilot, Qt::Key_Escape);
    EXPECT_EQ(Shown<autopilot::frmAutoPilot>(), nullptr);
    EXPECT_FALSE(FullScreen());

    // The delete dialog's Esc is its Close button.
    frmDeleteObjects del(form.get());
    int closes = 0;
    QObject::connect(del.btnClose, &QPushButton::clicked, [&] { ++closes; });
    del.show();
    TypeKey(del.List1, Qt::Key_Escape);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(del.isVisible());
    EXPECT_EQ(del.result(), QDialog::Rejected);
    EXPECT_FALSE(FullScreen());
}

}  // namespace
