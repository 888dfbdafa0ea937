// Where the keyboard goes: Tab in reading order, the first input box of a
// window that opens, and the keyboard back after a prompt or chooser.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/colordialog.h"
#include "platform/qt/fontdialog.h"
#include "platform/qt/keyboard.h"
#include "platform/qt/prompts.h"
#include "support/qt_app.h"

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

    // A control shown later is walked where it stands.
    auto* hidden = s.window->findChild<QLineEdit*>("hidden");
    hidden->show();
    s.window->findChild<QPushButton*>("reset")->setFocus();
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focused(), hidden);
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
