// Where the keyboard goes: Tab in reading order, the first input box of a
// window that opens, and the keyboard back after a prompt or chooser.
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/colordialog.h"
#include "platform/qt/fontdialog.h"
#include "platform/qt/keyboard.h"
#include "platform/qt/prompts.h"
#include "support/qt_app.h"
#include "support/tabwalk.h"

namespace {

template <class W>
W* Place(QWidget* parent, const char* name, int x, int y, int w = 80, int h = 22) {
    auto* c = new W(parent);
    c->setObjectName(name);
    c->setGeometry(x, y, w, h);
    return c;
}

QPushButton* Button(QWidget* parent, const char* name, int x, int y) {
    auto* b = Place<QPushButton>(parent, name, x, y);
    b->setText(name);
    return b;
}

// A hand-placed window made in an order unlike its reading order: a name
// row, a frame of two rows (a box and a button in each), a multi-line box, and OK and Cancel in a row at the bottom, with a hidden
// and a disabled control that Tab must pass by and a label it never stops
// at.
struct Sample {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    Sample() {
        QWidget* w = window.get();
        w->resize(400, 330);
        Button(w, "Cancel", 200, 290);
        Button(w, "OK", 100, 290);
        Place<QPlainTextEdit>(w, "text", 10, 200, 300, 60);
        auto* frame = Place<QGroupBox>(w, "frame", 10, 40, 380, 150);
        Button(frame, "apply", 200, 20);
        Button(frame, "reset", 200, 60);
        Place<QSpinBox>(frame, "count", 10, 60);
        auto* pick = Place<QComboBox>(frame, "pick", 10, 20);
        pick->setEditable(true);
        Place<QLineEdit>(frame, "hidden", 10, 100)->hide();
        Place<QLineEdit>(frame, "disabled", 10, 120)->setEnabled(false);
        new QLabel("Name", w);
        Place<QLineEdit>(w, "name", 60, 10);
    }
};

std::vector<std::string> Names(const std::vector<QWidget*>& ws) {
    std::vector<std::string> out;
    for (const QWidget* w : ws) out.push_back(w->objectName().toStdString());
    return out;
}

const std::vector<std::string> Reading = {"name", "pick", "apply", "count", "reset", "text", "OK", "Cancel"};

// The control that has the keyboard, a list's or spin box's edit box
// standing for its owner.
QWidget* Focused() {
    QWidget* f = QApplication::focusWidget();
    QWidget* owner = f ? f->parentWidget() : nullptr;
    if (qobject_cast<QComboBox*>(owner) || qobject_cast<QAbstractSpinBox*>(owner)) return owner;
    return f;
}

void Press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* to = QApplication::focusWidget();
    ASSERT_NE(to, nullptr);
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(to, &press);
}

void ShowActive(QWidget* w) {
    w->show();
    QApplication::processEvents();
    w->activateWindow();
    QApplication::processEvents();
}

class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override { TestApp(); }
    void TearDown() override {
        platform::SetPromptResponder({});
        platform::SetColorResponder({});
        platform::SetFontResponder({});
        platform::SetFileDialogResponder({});
        platform::SetModalResponder({});
        CloseWindowsLeftOpen();
    }
};

TEST_F(KeyboardTest, ReadingOrderIsRowsThenColumnsWithinEachFrame) {
    Sample s;
    EXPECT_EQ(Names(platform::ReadingOrder(s.window.get())), Reading);
    EXPECT_EQ(platform::FirstInputBox(s.window.get())->objectName(), "name");

    // A scrolling area that holds controls is no stop: its controls are.
    QWidget w;
    w.resize(300, 300);
    auto* area = Place<QScrollArea>(&w, "area", 0, 0, 300, 200);
    auto* inside = new QWidget;
    inside->resize(280, 100);
    Button(inside, "second", 10, 50);
    Button(inside, "first", 10, 10);
    area->setWidget(inside);
    Button(&w, "after", 10, 250);
    EXPECT_EQ(Names(platform::ReadingOrder(&w)), (std::vector<std::string>{"first", "second", "after"}));
    EXPECT_EQ(platform::FirstInputBox(&w), nullptr);
}

// Tab and Shift+Tab go round the window in reading order, each control once;
// Tab in the multi-line box moves on and types nothing.
TEST_F(KeyboardTest, TabWalksTheReadingOrderAndLeavesMultiLineBoxes) {
    Sample s;
    platform::UseReadingOrder(s.window.get());
    ShowActive(s.window.get());
    ASSERT_NE(Focused(), nullptr);
    ASSERT_EQ(Focused()->objectName(), "name") << "the first input box has the keyboard";
    std::vector<std::string> walked;
    for (std::size_t k = 0; k < Reading.size(); ++k) {
        walked.push_back(Focused()->objectName().toStdString());
        Press(Qt::Key_Tab);
    }
    EXPECT_EQ(walked, Reading);
    EXPECT_EQ(Focused()->objectName(), "name") << "round again";
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focused()->objectName(), "Cancel");
    EXPECT_TRUE(s.window->findChild<QPlainTextEdit*>("text")->toPlainText().isEmpty());

    // A control shown later is walked where it stands: under the count, of
    // its width, it goes on the count's column.
    auto* hidden = s.window->findChild<QLineEdit*>("hidden");
    hidden->show();
    s.window->findChild<QSpinBox*>("count")->setFocus();
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focused(), hidden);
}

// Frames in two columns of unequal rows, as the state-vector editor has
// them: a left column of two frames of X, Y and Z with their unit options
// beside them, a colour frame right of the first only, and a row of buttons.
struct Columns {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QRadioButton* kilometres = nullptr;
    Columns() {
        QWidget* w = window.get();
        w->resize(520, 280);
        Button(w, "Cancel", 100, 240);
        Button(w, "OK", 10, 240);
        auto* colour = Place<QGroupBox>(w, "Color", 320, 10, 180, 100);
        Button(colour, "choose", 40, 60);
        for (int f = 1; f >= 0; --f) {
            auto* frame = Place<QGroupBox>(w, f == 0 ? "Location" : "Velocity", 10, 10 + 104 * f, 300, 100);
            // Made in an order unlike the reading: the options first, Z before X.
            auto* first = Place<QRadioButton>(frame, "m", 194, 16, 90, 18);
            auto* second = Place<QRadioButton>(frame, "km", 194, 36, 90, 18);
            (f == 0 ? first : second)->setChecked(true);
            if (f == 1) kilometres = second;
            for (int k = 2; k >= 0; --k) Place<QLineEdit>(frame, k == 0 ? "X" : k == 1 ? "Y" : "Z", 26, 20 + 26 * k, 160, 20);
        }
    }
};

// The walk over hand-made windows: a window read as its layout shows passes;
// each way of breaking the rules fails it.
TEST_F(KeyboardTest, TabFollowsColumnsOfFramesAndKeepsEachValueTogether) {
    Columns c;
    platform::UseReadingOrder(c.window.get());
    ShowActive(c.window.get());
    const testsupport::TabWalk walk = testsupport::WalkTabs(c.window.get());
    for (const std::string& fault : walk.faults) ADD_FAILURE() << fault;
    // X, Y, Z and one stop for the options, twice; the colour; OK, Cancel.
    EXPECT_EQ(walk.chain.size(), 11u);
    EXPECT_EQ(walk.chain[7], c.kilometres) << "a group of options is met at its chosen option";
}

// Tab as a window's own code might move it, whatever its layout: along a
// given order, round at the end, and from some controls somewhere else.
class GivenChain : public QObject {
public:
    GivenChain(std::vector<QWidget*> order, std::map<QWidget*, QWidget*> detours)
        : order_(std::move(order)), detours_(std::move(detours)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key != Qt::Key_Tab && key != Qt::Key_Backtab) return false;
        QWidget* at = testsupport::KeyboardControl();
        const auto n = static_cast<std::ptrdiff_t>(order_.size());
        const std::ptrdiff_t k = std::find(order_.begin(), order_.end(), at) - order_.begin();
        QWidget* next = order_.front();
        if (k < n) next = order_[static_cast<std::size_t>((k + (key == Qt::Key_Tab ? 1 : n - 1)) % n)];
        if (key == Qt::Key_Tab && detours_.count(at)) next = detours_[at];
        next->setFocus(Qt::TabFocusReason);
        return true;
    }

private:
    std::vector<QWidget*> order_;
    std::map<QWidget*, QWidget*> detours_;
};

TEST_F(KeyboardTest, TheWalkFailsAChainThatBreaksTheRules) {
    struct Case {
        const char* fault;
        const char* found;  // in what the walk reports
        // Makes the window's controls and gives the chain Tab follows.
        std::function<GivenChain*(QWidget* window)> make;
    };
    const std::vector<Case> cases = {
        {"an option group gives more than one stop", "give 2 stops",
         [](QWidget* w) {
             auto* name = Place<QLineEdit>(w, "name", 10, 10);
             auto* first = Place<QRadioButton>(w, "first", 10, 40);
             auto* second = Place<QRadioButton>(w, "second", 10, 60);
             first->setChecked(true);
             return new GivenChain({name, first, second, Button(w, "OK", 10, 90)}, {});
         }},
        {"Tab from an editable list's text starts the chain over", "reached 0 times",
         [](QWidget* w) {
             auto* name = Place<QLineEdit>(w, "name", 10, 10);
             auto* list = Place<QComboBox>(w, "list", 10, 40);
             list->setEditable(true);
             return new GivenChain({name, list, Button(w, "OK", 10, 70), Button(w, "Cancel", 100, 70)},
                                   {{list, name}});
         }},
        {"a stop shows no focus", "shows no focus",
         [](QWidget* w) {
             auto* name = Place<QLineEdit>(w, "name", 10, 10);
             auto* empty = Place<QScrollArea>(w, "empty", 10, 40, 80, 40);
             return new GivenChain({name, empty, Button(w, "OK", 10, 90)}, {});
         }},
        {"Tab goes back left in a row", "stands left of it in their row",
         [](QWidget* w) {
             auto* ok = Button(w, "OK", 10, 10);
             return new GivenChain({Button(w, "Cancel", 100, 10), ok}, {});
         }},
        {"a column of frames is left for the one beside it", "stand in one column",
         [](QWidget* w) {
             std::vector<QWidget*> boxes;
             for (int k = 0; k < 4; ++k) {
                 auto* frame = Place<QGroupBox>(w, "frame", 10 + 150 * (k % 2), 10 + 60 * (k / 2), 140, 56);
                 boxes.push_back(Place<QLineEdit>(frame, "box", 10, 20));
             }
             // Row by row, though each column is one width.
             return new GivenChain(boxes, {});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        QWidget w;
        w.resize(400, 200);
        std::unique_ptr<GivenChain> chain(c.make(&w));
        QCoreApplication::instance()->installEventFilter(chain.get());
        ShowActive(&w);
        const std::vector<std::string> faults = testsupport::WalkTabs(&w).faults;
        EXPECT_TRUE(std::any_of(faults.begin(), faults.end(),
                                [&](const std::string& f) { return f.find(c.found) != std::string::npos; }))
            << "the walk reports " << faults.size() << " faults" << (faults.empty() ? "" : ": " + faults.front());
        QCoreApplication::instance()->removeEventFilter(chain.get());
    }
}

// From a control Tab does not stop at (an empty list clicked into) Tab goes
// on from where it stands, not from the start.
TEST_F(KeyboardTest, TabGoesOnFromAControlItDoesNotStopAt) {
    QWidget w;
    w.resize(200, 250);
    Place<QLineEdit>(&w, "name", 10, 10);
    auto* list = Place<QListWidget>(&w, "list", 10, 40, 100, 100);
    auto* ok = Button(&w, "OK", 10, 200);
    platform::UseReadingOrder(&w);
    ShowActive(&w);
    EXPECT_EQ(Names(platform::ReadingOrder(&w)), (std::vector<std::string>{"name", "OK"}));
    list->setFocus(Qt::MouseFocusReason);
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focused(), ok);
}

// Tab into a control the scrolled area does not show scrolls it into sight.
TEST_F(KeyboardTest, TabScrollsTheControlItReachesIntoSight) {
    QWidget w;
    w.resize(200, 150);
    auto* area = Place<QScrollArea>(&w, "area", 0, 0, 200, 100);
    auto* inside = new QWidget;
    inside->resize(180, 400);
    auto* top = Place<QLineEdit>(inside, "top", 10, 10);
    auto* low = Place<QLineEdit>(inside, "low", 10, 350);
    area->setWidget(inside);
    platform::UseReadingOrder(&w);
    ShowActive(&w);
    top->setFocus();
    Press(Qt::Key_Tab);
    ASSERT_EQ(Focused(), low);
    const QRect shown(low->mapTo(area->viewport(), QPoint(0, 0)), low->size());
    EXPECT_TRUE(area->viewport()->rect().contains(shown));
}

// The arrow keys go round a group of options: on from the last option to the
// first, back from the first to the last, choosing as they go from the
// chosen one. Both kinds of group: options alone in a frame, and a button
// group among other controls.
TEST_F(KeyboardTest, TheArrowKeysGoRoundAGroupOfOptions) {
    struct Group {
        const char* what;
        bool buttonGroup;
    };
    struct Arrow {
        const char* what;
        int key;
        int from, to;
    };
    const Arrow arrows[] = {
        {"Down on the last", Qt::Key_Down, 2, 0},
        {"Right on the last", Qt::Key_Right, 2, 0},
        {"Up on the first", Qt::Key_Up, 0, 2},
        {"Left on the first", Qt::Key_Left, 0, 2},
    };
    for (const Group& g : {Group{"frame", false}, Group{"button group", true}}) {
        QWidget w;
        w.resize(200, 200);
        QWidget* parent = g.buttonGroup ? &w : Place<QGroupBox>(&w, "frame", 10, 10, 150, 110);
        if (g.buttonGroup) Place<QLineEdit>(&w, "name", 10, 150);
        auto* group = g.buttonGroup ? new QButtonGroup(&w) : nullptr;
        std::vector<QRadioButton*> options;
        for (int k = 0; k < 3; ++k) {
            auto* o = Place<QRadioButton>(parent, "option", 10, 20 + 30 * k);
            if (group) group->addButton(o);
            options.push_back(o);
        }
        platform::UseReadingOrder(&w);
        ShowActive(&w);
        for (const Arrow& a : arrows) {
            SCOPED_TRACE(std::string(g.what) + ", " + a.what);
            QRadioButton* from = options[static_cast<std::size_t>(a.from)];
            QRadioButton* to = options[static_cast<std::size_t>(a.to)];
            from->setChecked(true);
            from->setFocus(Qt::TabFocusReason);
            Press(a.key);
            EXPECT_EQ(Focused(), to);
            EXPECT_TRUE(to->isChecked());
        }
    }
}

TEST_F(KeyboardTest, AWindowShownAgainKeepsTheControlThatHadTheKeyboard) {
    Sample s;
    platform::UseReadingOrder(s.window.get());
    ShowActive(s.window.get());
    auto* reset = s.window->findChild<QPushButton*>("reset");
    reset->setFocus();
    s.window->hide();
    ShowActive(s.window.get());
    EXPECT_EQ(s.window->focusWidget(), reset);
}

// Whatever window the window manager gives the keyboard to while a prompt
// or chooser is open, the window that opened it has it back afterwards, in
// the same control.
TEST_F(KeyboardTest, TheKeyboardComesBackAfterEveryPromptAndChooser) {
    struct Case {
        const char* what;
        std::function<void(QWidget* opener)> ask;
    };
    QWidget other;
    other.resize(100, 100);
    other.show();
    const auto wander = [&other] {
        other.activateWindow();
        QApplication::processEvents();
    };
    platform::SetPromptResponder([&](const platform::PromptRequest&) {
        wander();
        return platform::MsgResult::Ok;
    });
    platform::SetColorResponder([&](const platform::ColorRequest&) -> std::optional<int32_t> {
        wander();
        return std::nullopt;
    });
    platform::SetFontResponder([&](const platform::FontChoice&) -> std::optional<platform::FontChoice> {
        wander();
        return std::nullopt;
    });
    platform::SetFileDialogResponder([&](const platform::FileDialogRequest&) {
        wander();
        return std::string();
    });
    platform::SetModalResponder([&](QDialog& d) {
        wander();
        d.reject();
    });
    const std::vector<Case> cases = {
        {"message", [](QWidget* w) { platform::MsgBox("Refused", "Orvalon", platform::MsgButtons::Ok, w); }},
        {"message without a parent", [](QWidget*) { platform::MsgBox("Refused"); }},
        {"colour", [](QWidget* w) { platform::ChooseColor(std::nullopt, w); }},
        {"font", [](QWidget* w) { platform::ChooseFont(platform::FontChoice{}, w); }},
        {"file", [](QWidget* w) { platform::FileDialog(platform::FileDialogRequest{}, w); }},
        {"modal window",
         [](QWidget* w) {
             QDialog d(w);
             platform::RunModal(d);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sample s;
        ShowActive(s.window.get());
        auto* reset = s.window->findChild<QPushButton*>("reset");
        reset->setFocus();
        c.ask(s.window.get());
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), s.window.get());
        EXPECT_EQ(QApplication::focusWidget(), reset);
    }

    // A window that went while the prompt was open is not brought back.
    Sample s;
    ShowActive(s.window.get());
    platform::SetPromptResponder([&](const platform::PromptRequest&) {
        s.window->hide();
        wander();
        return platform::MsgResult::Ok;
    });
    platform::MsgBox("Closing", "Orvalon", platform::MsgButtons::Ok, s.window.get());
    QApplication::processEvents();
    EXPECT_FALSE(s.window->isVisible());
    EXPECT_EQ(QApplication::activeWindow(), &other);
}

}  // namespace
