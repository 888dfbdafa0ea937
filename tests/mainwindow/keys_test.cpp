// The keyboard shortcuts: the key table, pause and play, and the forwarding
// of keys from other windows.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "engine/loop.h"
#include "files/filestate.h"
#include "form_fixture.h"
#include "mainwindow/keyforward.h"

namespace Module1 {

namespace {
// EXPECT_DOUBLE_EQ allows a difference of four units in the last place, and pi at full double
// precision is further than that from this value. The digits here therefore have to agree with
// those behind View.RotatingAngle.
constexpr double kPi = 3.14159265358979;
}

// Adds a small laid-out canvas and a one-pixel probe to the fixture. Mark paints the probe and
// Cleared tells whether the key wiped the canvas.
class KeyTest : public FormTest {
protected:
    // The base SetUp has to run first, because it makes the form that SetArea lays out.
    // Screen-saver mode is switched off since it changes what a key does: there a plain "p" closes
    // the window instead of toggling the pause.
    void SetUp() override {
        FormTest::SetUp();
        SetArea(60, 40);
        Files.ScreenSaverMode = false;
    }
    // The flag lives outside the form and would outlast it, so it is cleared here even when a test
    // stops halfway with the mode on.
    void TearDown() override {
        Files.ScreenSaverMode = false;
        FormTest::TearDown();
    }
    // Writes straight into the window's own image, past the const accessor. The pixel must lie
    // inside the canvas, which the 60 x 40 area of SetUp ensures.
    void Mark() { const_cast<QImage&>(form->Canvas()).setPixel(1, 1, qRgb(255, 255, 255)); }
    bool Cleared() const { return Pixel(1, 1) == qRgb(0, 0, 0); }
};

// Each row presses one key from the same starting state and then runs its own check, so rows can
// be added or reordered freely.
TEST_F(KeyTest, EachKeyHasItsEffect) {
    AddBody("A", 0, 0, 0);
    // The first body added gets index 1; row 0 is the floating focus point.
    Bodies.objvx[1] = 3;
    struct Case {
        int code;
        const char* what;
        std::function<void()> check;
    };
    // Copied before any key is pressed, so both zoom rows are measured from the same scale and not
    // from each other's result.
    const double scale = View.ScalePixel;
    const Case cases[] = {
        {'z', "zoom out", [&] { EXPECT_DOUBLE_EQ(View.ScalePixel, scale / 1.5); }},
        {'Z', "zoom in", [&] { EXPECT_DOUBLE_EQ(View.ScalePixel, scale * 1.5); }},
        {'+', "double request", [&] { EXPECT_TRUE(Loop.DoubleTimeStepRequest); }},
        {'-', "halve request", [&] { EXPECT_TRUE(Loop.HalveTimeStepRequest); }},
        {'r', "rotating frame",
         [&] {
             EXPECT_TRUE(View.RotatingFrame);
             EXPECT_TRUE(form->Checked(MenuEntry::mnuRotatingFrame));
             EXPECT_TRUE(Cleared());
         }},
        {'.', "half a degree back",
         [&] {
             // A full turn divided by 720 is half a degree, about 0.0087 radians. The ten-degree
             // keys below use a 36th of a turn, about 0.1745.
             EXPECT_DOUBLE_EQ(View.RotatingAngle, -2 * kPi / 720);
             EXPECT_TRUE(Cleared());
         }},
        {',', "half a degree on", [&] { EXPECT_DOUBLE_EQ(View.RotatingAngle, 2 * kPi / 720); }},
        {'>', "ten degrees back", [&] { EXPECT_DOUBLE_EQ(View.RotatingAngle, -2 * kPi / 36); }},
        {'<', "ten degrees on", [&] { EXPECT_DOUBLE_EQ(View.RotatingAngle, 2 * kPi / 36); }},
        {'l', "labels", [&] { EXPECT_TRUE(View.llabels); }},
        {'t', "trails", [&] { EXPECT_FALSE(View.trails); }},
        {'f', "anchor", [&] { EXPECT_FALSE(View.anchor); }},
        {'g', "drawing", [&] { EXPECT_FALSE(View.pplot); }},
        {18, "Ctrl+R reverses time",
         [&] {
             // Reversal turns the speed of 3 into -3 and also flips the frame's sense of rotation,
             // the clock's direction and the pair of check marks, which have to change together.
             EXPECT_EQ(Bodies.objvx[1], -3);
             EXPECT_FALSE(View.RotateClockwise);
             EXPECT_FALSE(Clock.TimeForward);
             EXPECT_TRUE(form->Checked(MenuEntry::mnutimebackwards));
             EXPECT_FALSE(form->Checked(MenuEntry::mnuTimeForward));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each switch is set opposite to what its check expects: labels start off so "l" must turn
        // them on, trails start on so "t" must turn them off. Without this reset an earlier key
        // would leak into the next row.
        View.ScalePixel = scale;
        View.RotatingFrame = false;
        View.RotatingAngle = 0;
        View.llabels = false;
        View.trails = true;
        View.anchor = true;
        View.pplot = true;
        View.RotateClockwise = true;
        Loop.DoubleTimeStepRequest = Loop.HalveTimeStepRequest = false;
        Bodies.objvx[1] = 3;
        Clock.TimeForward = true;
        // The check marks are set apart from Clock.TimeForward, because assigning the flag
        // directly does not touch the menu.
        form->SetChecked(MenuEntry::mnuTimeForward, true);
        form->SetChecked(MenuEntry::mnutimebackwards, false);
        // Painted anew for each key, since a key that clears the canvas takes the mark with it.
        Mark();
        form->KeyPresses(c.code);
        c.check();
    }
}

// "+" and "-" ask the loop; a step no situation value survives is refused
// at the end of the pass with a short message, and nothing changes.
TEST_F(KeyTest, AStepKeyThatWouldOverflowTheSituationIsRefusedWithAMessage) {
    // One body, so the pass itself cannot overflow: doubling overflows its
    // mass, halving loses its speed.
    AddBody("Heavy", 0, 0, 0, 0, 0xFFFFFF, 1e308);
    // The smallest positive double, about 4.9e-324. Half of it rounds to 0, so a halved step would
    // stop the body for good; at the other end, twice 1e308 is beyond the largest double, about
    // 1.8e308.
    const double slowest = std::numeric_limits<double>::denorm_min();
    Bodies.objvx[1] = slowest;
    // Both keys can use the same body without a reset, because a refused step leaves it as it was.
    for (const int key : {'+', '-'}) {
        messages.clear();
        form->KeyPresses(key);
        // The key only leaves a request. The timer is stopped in the fixture, so the pass that
        // answers the request is run by hand.
        engine::OnePass();
        EXPECT_EQ(Clock.timescale, 1) << static_cast<char>(key);
        // Compared exactly: a refusal has to leave the very same values, not values changed and
        // scaled back.
        EXPECT_EQ(Bodies.objmass[1], 1e308);
        EXPECT_EQ(Bodies.objvx[1], slowest);
        // ASSERT rather than EXPECT, so that messages[0] is not read from an empty list.
        ASSERT_EQ(messages.size(), 1u) << static_cast<char>(key);
        EXPECT_EQ(messages[0], kTimeStepRefused);
    }
}

// Upper-case "Z" is missing from the codes because it does have an effect, zooming in. Each code
// is pressed once, so a switch that wrongly reacted could not be put back by a second press.
TEST_F(KeyTest, UpperCaseLettersAndUnknownCodesDoNothing) {
    AddBody("A", 0, 0, 0);
    Bodies.objvx[1] = 3;
    const double scale = View.ScalePixel;
    for (int code : {int{'P'}, int{'L'}, int{'T'}, int{'F'}, int{'G'}, int{'R'}, int{'x'}, 0, 200, 1019}) {
        form->KeyPresses(code);
    }
    EXPECT_TRUE(Loop.Paused);
    EXPECT_FALSE(View.llabels);
    EXPECT_TRUE(View.trails);
    EXPECT_TRUE(View.anchor);
    EXPECT_TRUE(View.pplot);
    EXPECT_FALSE(View.RotatingFrame);
    EXPECT_EQ(Bodies.objvx[1], 3);
    EXPECT_EQ(View.ScalePixel, scale);
}

TEST_F(KeyTest, ReversingTwiceRestoresEverything) {
    AddBody("A", 0, 0, 0);
    Bodies.objvx[1] = 1;
    Bodies.objvy[1] = -2;
    Bodies.objvz[1] = 5;
    // Row 0 gets a speed of its own to show that reversal skips it. That has to be checked between
    // the two presses, since a value negated twice would look untouched at the end.
    Bodies.objvx[0] = 7;
    form->KeyPresses(18);
    EXPECT_EQ(Bodies.objvx[0], 7) << "the floating focus point is not turned";
    form->KeyPresses(18);
    EXPECT_EQ(Bodies.objvx[1], 1);
    EXPECT_EQ(Bodies.objvy[1], -2);
    EXPECT_EQ(Bodies.objvz[1], 5);
    EXPECT_TRUE(View.RotateClockwise);
    EXPECT_TRUE(Clock.TimeForward);
    EXPECT_TRUE(form->Checked(MenuEntry::mnuTimeForward));
    EXPECT_FALSE(form->Checked(MenuEntry::mnutimebackwards));
}

// Whichever way the loop is paused or resumed, the Time menu's entry reads
// the action it offers next.
TEST_F(KeyTest, EveryPausePathKeepsTheMenuInStep) {
    int buttonCaptions = 0;
    testsupport::ChangeHooks(*form, [&](ui::MainFormHooks& h) {
        h.commands.pauseStateChanged = [&] { ++buttonCaptions; };
    });
    // One way of toggling the pause. setsUserPaused tells whether that way also records the pause
    // in Loop.UserPaused, which of these three only the menu entry does.
    struct Path {
        const char* name;
        std::function<void()> toggle;
        bool setsUserPaused;
    };
    const Path paths[] = {
        {"key p", [&] { form->KeyPresses('p'); }, false},
        {"TogglePause", [&] { form->TogglePause(); }, false},
        {"menu", [&] { form->MenuItem(MenuEntry::mnuPausePlay)->trigger(); }, true},
    };
    for (const Path& p : paths) {
        SCOPED_TRACE(p.name);
        // The fixture leaves the loop paused, so each path first gets a running loop with its
        // timer on. ShowPauseState then brings the menu text in line with the flags set by hand.
        Loop.Paused = false;
        Loop.UserPaused = false;
        form->StartTimer();
        form->ShowPauseState();
        // Zeroed after ShowPauseState, so that only the two toggles below are counted.
        buttonCaptions = 0;

        p.toggle();
        EXPECT_TRUE(Loop.Paused);
        EXPECT_FALSE(form->TimerEnabled());
        EXPECT_EQ(form->MenuItem(MenuEntry::mnuPausePlay)->text().toStdString(), "Play");
        EXPECT_EQ(Loop.UserPaused, p.setsUserPaused);
        p.toggle();
        EXPECT_FALSE(Loop.Paused);
        EXPECT_TRUE(form->TimerEnabled());
        EXPECT_EQ(form->MenuItem(MenuEntry::mnuPausePlay)->text().toStdString(), "Pause");
        EXPECT_FALSE(Loop.UserPaused);
        EXPECT_EQ(buttonCaptions, 2) << "the time-rate button follows each change";
    }
    // The last toggle left the timer running.
    form->StopTimer();

    // A pause made elsewhere (an editor opening) shows when the menu opens.
    Loop.Paused = true;
    // Emitting the signal stands in for opening the menu. The direct assignment above told the
    // menu nothing, so its text is brought up to date only here.
    emit form->Menu(MenuEntry::mnuTime)->aboutToShow();
    EXPECT_EQ(form->MenuItem(MenuEntry::mnuPausePlay)->text().toStdString(), "Play");
}

TEST_F(KeyTest, DashBoardKeysFollowTheWindowsShownFlag) {
    // Written by the open and unload callbacks and read by the loaded one, so it plays the part of
    // the window's own state.
    bool shown = false;
    int shows = 0, unloads = 0;
    // FakeWindow makes its widget at once, so mere existence would count as loaded. The last
    // callback reports the flag instead, which lets the first key press open the window rather
    // than unload it.
    FakeWindow(
        platform::Win::frmTimeRate,
        [&] {
            ++shows;
            shown = true;
            form->SetChecked(MenuEntry::mnuShowTimeRate, true);
        },
        [&] {
            ++unloads;
            shown = false;
            form->SetChecked(MenuEntry::mnuShowTimeRate, false);
        },
        [&] { return shown; });
    // Code 20 is Ctrl+T, T being the 20th letter. The key, the key again and the menu entry give
    // open, unload, open: two shows and one unload.
    form->KeyPresses(20);
    EXPECT_TRUE(form->Checked(MenuEntry::mnuShowTimeRate));
    form->KeyPresses(20);
    EXPECT_FALSE(form->Checked(MenuEntry::mnuShowTimeRate));
    form->MenuItem(MenuEntry::mnuShowTimeRate)->trigger();  // the menu entry agrees with the key
    EXPECT_TRUE(shown);
    EXPECT_EQ(shows, 2);
    EXPECT_EQ(unloads, 1);

    // Each control code reaches its own window.
    std::string reached;
    // The codes are the letters' places in the alphabet: W is 23, F is 6, D is 4 and G is 7.
    const struct {
        int code;
        platform::Win kind;
        const char* name;
    } keys[] = {
        {23, platform::Win::frmScreenScale, "screen"},
        {6, platform::Win::frmFocusObject, "focus"},
        {4, platform::Win::frmDateAndTime, "date"},
        {7, platform::Win::frmGraphicsOptions, "graphics"},
    };
    for (const auto& k : keys) {
        // Always reported as not loaded, so the key takes the opening path. The names collect in
        // order, so a key that reached a wrong window or two windows would change the final
        // string.
        FakeWindow(k.kind, [&reached, name = k.name] { reached += name; }, {}, [] { return false; });
        form->KeyPresses(k.code);
    }
    EXPECT_EQ(reached, "screenfocusdategraphics");
}

TEST_F(KeyTest, CtrlSSavesUnderTheCurrentName) {
    AddBody("A", 0, 0, 0);
    const std::string path = (dir_ / "saved.orvl").string();
    // The path lies in the test's temporary folder, so the save behind code 19, Ctrl+S, writes
    // nowhere else.
    Files.isitname = path;
    form->KeyPresses(19);
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(KeyTest, ScreenSaverModeTakesEscBackAndEndsOnAnyOtherKey) {
    Files.ScreenSaverMode = true;
    form->show();
    form->KeyPresses('p');
    EXPECT_FALSE(form->isVisible()) << "any other key ends the program";

    // The key above closed the first window, so the Esc half needs a new one. SetUp stopped only
    // the first window's timer, hence the second StopTimer.
    form = std::make_unique<Form1>();
    form->StopTimer();
    // Set again so that this half does not depend on what the first key left in the flag.
    Files.ScreenSaverMode = true;
    form->show();
    form->KeyPresses(27);
    EXPECT_FALSE(Files.ScreenSaverMode);
    EXPECT_TRUE(form->isVisible());
}

// A plain TEST without the fixture: the events are only built and translated, never sent, so no
// window is needed. The application object is therefore asked for by hand.
TEST(KeyCodes, CtrlLettersArriveAsControlCodes) {
    TestApp();
    // Expected codes for single key events. With Ctrl the code is the letter's place in the
    // alphabet even when the event has no text, so S gives 19; a key without a code, or one held
    // with Alt, gives -1 even if it has text.
    const struct {
        int key;
        Qt::KeyboardModifiers mods;
        const char* text;
        int code;
    } cases[] = {
        {Qt::Key_W, Qt::ControlModifier, "\x17", 23},
        {Qt::Key_S, Qt::ControlModifier, "", 19},  // no text from the platform
        {Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier, "", 18},
        {Qt::Key_P, Qt::NoModifier, "p", 'p'},
        {Qt::Key_P, Qt::ShiftModifier, "P", 'P'},
        {Qt::Key_Z, Qt::ShiftModifier, "Z", 'Z'},
        {Qt::Key_Period, Qt::NoModifier, ".", '.'},
        {Qt::Key_Plus, Qt::KeypadModifier, "+", '+'},
        {Qt::Key_Escape, Qt::NoModifier, "", 27},
        {Qt::Key_F8, Qt::NoModifier, "", -1},
        {Qt::Key_Left, Qt::NoModifier, "", -1},
        {Qt::Key_F, Qt::AltModifier, "f", -1},
    };
    for (const auto& c : cases) {
        const QKeyEvent e(QEvent::KeyPress, c.key, c.mods, QString::fromLatin1(c.text));
        EXPECT_EQ(ui::KeyAsciiOf(e), c.code) << c.key << " " << c.text;
    }
}

// A window of another library that forwards its keys, with controls of
// every kind the forwarding treats differently.
class ForwardingTest : public KeyTest {
protected:
    // The box has no parent and owns the controls. It forwards keys itself, so a press that a
    // control leaves unhandled could be acted on a second time there; quiet is left out of the
    // list on purpose.
    void SetUp() override {
        KeyTest::SetUp();
        box = new QWidget;
        button = new QPushButton("B", box);
        field = new QLineEdit(box);
        list = new QComboBox(box);
        list->addItems({"Sun", "Earth"});
        editableList = new QComboBox(box);
        editableList->setEditable(true);
        quiet = new QPushButton("Q", box);  // forwards nothing
        auto* layout = new QVBoxLayout(box);
        for (QWidget* w : {static_cast<QWidget*>(button), static_cast<QWidget*>(field),
                           static_cast<QWidget*>(list), static_cast<QWidget*>(editableList),
                           static_cast<QWidget*>(quiet)}) {
            layout->addWidget(w);
        }
        ui::ForwardKeys({box.data(), button, field, list, editableList}, ui::ForwardPresses | ui::ForwardAlignKeys);
        testsupport::ChangeHooks(*form, [&](ui::MainFormHooks& h) {
            h.commands.alignToolBoxesVertically = [this] { ++vertical; };
            h.commands.alignToolBoxesHorizontally = [this] { ++horizontal; };
        });
        // A hidden widget does not take the focus, which Type and Release ask for.
        box->show();
    }
    void TearDown() override {
        // Empty when the test has already deleted the box, and deleting null does nothing.
        delete box.data();
        KeyTest::TearDown();
    }

    // Types a key into w as the platform would deliver it: to the widget
    // that has the focus.
    static void Type(QWidget* w, int key, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        // Only a child control is given the focus; the window itself is left as it is.
        if (w->window() != w) w->setFocus();
        QKeyEvent press(QEvent::KeyPress, key, mods, text);
        // Sent, not posted, so the effect can be checked as soon as this returns. Qt hands a key
        // press the widget ignores on to its parent, as with real typing.
        QApplication::sendEvent(w, &press);
    }
    static void Release(QWidget* w, int key) {
        if (w->window() != w) w->setFocus();
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(w, &release);
    }

    // Clears itself when the box is deleted, which lets a test see that a shortcut closed it.
    QPointer<QWidget> box;
    QPushButton* button = nullptr;
    QLineEdit* field = nullptr;
    QComboBox* list = nullptr;
    QComboBox* editableList = nullptr;
    QPushButton* quiet = nullptr;
    int vertical = 0, horizontal = 0;
};

TEST_F(ForwardingTest, AKeyPassedUpToItsWindowActsOnce) {
    Type(button, Qt::Key_P, "p");  // a button leaves "p" to its window
    // The fixture starts paused, so one action gives running. Had the button and the box both
    // acted, the loop would be paused again.
    EXPECT_FALSE(Loop.Paused) << "paused once, not twice";
    Type(list, Qt::Key_P, "p");
    EXPECT_TRUE(Loop.Paused) << "p typed into a body list pauses";
    Type(quiet, Qt::Key_P, "p");
    // The unhandled press still travels from quiet to the box, which does forward, and must not
    // act there either.
    EXPECT_TRUE(Loop.Paused) << "a control that does not forward keeps its key, also from its window";
}

TEST_F(ForwardingTest, TextTypedIntoAFieldIsNotAShortcut) {
    // The text holds "." and "-", which as shortcuts would turn the frame and ask for a halved
    // step.
    Type(field, Qt::Key_1, "1");
    Type(field, Qt::Key_Period, ".");
    Type(field, Qt::Key_5, "5");
    Type(field, Qt::Key_Minus, "-");
    EXPECT_EQ(field->text().toStdString(), "1.5-") << "the field keeps what was typed";
    EXPECT_EQ(View.RotatingAngle, 0);
    EXPECT_FALSE(Loop.HalveTimeStepRequest);
    Type(editableList, Qt::Key_P, "p");
    EXPECT_TRUE(Loop.Paused);

    int dateWindow = 0;
    FakeWindow(platform::Win::frmDateAndTime, [&] { ++dateWindow; }, {}, [] { return false; });
    Type(field, Qt::Key_D, "\x04", Qt::ControlModifier);
    EXPECT_EQ(dateWindow, 1) << "control keys are still shortcuts in a field";
    // The dash-board keys act on release, and a text field does not hold them back.
    Release(field, Qt::Key_F8);
    EXPECT_EQ(vertical, 1);
}

TEST_F(ForwardingTest, F8AndF9ReleasesArrangeTheDashBoard) {
    Release(button, Qt::Key_F8);
    Release(list, Qt::Key_F9);
    // F7 is no dash-board key, so both counts stay at 1.
    Release(list, Qt::Key_F7);
    EXPECT_EQ(vertical, 1);
    EXPECT_EQ(horizontal, 1);

    // A second call for the same control replaces its earlier choice. If both were in force, the
    // "p" below would toggle the pause twice and leave it on.
    ui::ForwardKeys(button, ui::ForwardPresses);  // presses only
    Release(button, Qt::Key_F8);
    EXPECT_EQ(vertical, 1);
    Type(button, Qt::Key_P, "p");
    EXPECT_FALSE(Loop.Paused);
}

TEST_F(ForwardingTest, AShortcutMayCloseTheWindowItCameFrom) {
    // The box, and with it the button that received the key, is destroyed while the press is still
    // being handled. Code that runs after the shortcut must not touch either of them.
    FakeWindow(platform::Win::frmTimeRate, [this] { delete box.data(); }, {}, [] { return false; });
    Type(button, Qt::Key_T, "\x14", Qt::ControlModifier);
    EXPECT_TRUE(box.isNull());
}

TEST_F(KeyTest, TheMainWindowForwardsFromItsDrawingArea) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_P, Qt::NoModifier, "p");
    form->DrawingSurface()->setFocus();
    QApplication::sendEvent(form->DrawingSurface(), &press);
    // The loop starts paused, so one toggle leaves it running; a second from the window behind the
    // drawing area would pause it again.
    EXPECT_FALSE(Loop.Paused) << "paused once, not once more by the window";
    QKeyEvent zoom(QEvent::KeyPress, Qt::Key_Z, Qt::ShiftModifier, "Z");
    const double scale = View.ScalePixel;
    QApplication::sendEvent(form->DrawingSurface(), &zoom);
    EXPECT_DOUBLE_EQ(View.ScalePixel, scale * 1.5);
}

}  // namespace Module1
