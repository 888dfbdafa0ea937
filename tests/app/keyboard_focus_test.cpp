// Where the keyboard goes in the program's own windows: a window that opens
// has it, a message or chooser gives it back to the window that asked, and
// Tab reaches every control of every window once.
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QPointer>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "autopilot/frmAddCaptionAutopilot.h"
#include "autopilot/frmAutoPilot.h"
#include "bodies/frmCreateMultipleObjects.h"
#include "overlays/frmAddCaption.h"
#include "platform/qt/colordialog.h"
#include "platform/qt/keyboard.h"
#include "platform/qt/modalbox.h"
#include "platform/qt/windowregistry.h"
#include "program_fixture.h"
#include "support/windows.h"

namespace {

using testsupport::Shown;

// A key pressed where the keyboard is, as the user presses it.
void Press(int key, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* to = QApplication::focusWidget();
    if (!to) to = QApplication::activeWindow();
    ASSERT_NE(to, nullptr) << "the keyboard is nowhere";
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(to, &release);
}

void TypeText(const std::string& text) {
    for (char c : text) Press(Qt::Key_A + (std::toupper(c) - 'A'), QString(QChar(c)));
}

// The control that has the keyboard: a list's or spin box's edit box stands
// for its owner.
QWidget* Focused() {
    QWidget* f = QApplication::focusWidget();
    QWidget* owner = f ? f->parentWidget() : nullptr;
    if (qobject_cast<QComboBox*>(owner) || qobject_cast<QAbstractSpinBox*>(owner)) return owner;
    return f;
}

class KeyboardFocusTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        form = StartShownWithABody();
    }
    void TearDown() override {
        platform::SetColorResponder({});
        form->close();
        form.reset();
        ProgramTest::TearDown();
    }
    bool FullScreen() const { return !form->Titlebar(); }
    // While a message or chooser is open the window manager gives the
    // keyboard to the main window, as one that skips tool windows does.
    void WanderToTheMainWindow() {
        form->activateWindow();
        QApplication::processEvents();
    }
    void AnswerWhileTheMainWindowHasTheKeyboard() {
        platform::SetPromptResponder([this](const platform::PromptRequest& r) {
            messages.push_back(r.text);
            WanderToTheMainWindow();
            return platform::MsgResult::Ok;
        });
        platform::SetColorResponder([this](const platform::ColorRequest&) {
            ++colourChoosers;
            WanderToTheMainWindow();
            return std::optional<int32_t>();
        });
    }
    // Esc where the keyboard is after the answer closes the dialog; the main
    // window does not switch to full screen.
    void ExpectEscClosesIt(QWidget* dialog) {
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), dialog);
        // Closing may delete the dialog.
        const QPointer<QWidget> alive(dialog);
        Press(Qt::Key_Escape);
        QApplication::processEvents();
        const QWidget* left = alive.data();
        EXPECT_TRUE(left == nullptr || !left->isVisible());
        EXPECT_FALSE(FullScreen());
    }
    std::unique_ptr<Form1> form;
    int colourChoosers = 0;
};

TEST_F(KeyboardFocusTest, AddCaptionOpensWithTheKeyboardInItsCaptionBox) {
    const bool labels = Module1::View.llabels;
    form->MenuItem(MenuEntry::mnuAddCaption)->trigger();
    QApplication::processEvents();
    auto* caption = Shown<overlays::frmAddCaption>();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(QApplication::activeWindow(), caption);
    EXPECT_EQ(QApplication::focusWidget(), caption->Text1);
    const QString before = caption->Text1->toPlainText();
    caption->Text1->moveCursor(QTextCursor::End);
    TypeText("Hello");
    EXPECT_EQ(caption->Text1->toPlainText(), before + "Hello");
    EXPECT_EQ(Module1::View.llabels, labels) << "the l keys stayed in the caption box";
    caption->close();
}

TEST_F(KeyboardFocusTest, CreateObjectsHasTheKeyboardBackAfterARefusalOrTheColourChooser) {
    AnswerWhileTheMainWindowHasTheKeyboard();
    struct Case {
        const char* what;
        std::function<void(frmCreateMultipleObjects*)> ask;
    };
    for (const Case& c : {Case{"refusal",
                               [](frmCreateMultipleObjects* d) {
                                   d->Combo1->setEditText("Vulcan");
                                   d->Command1->click();
                               }},
                          Case{"colour chooser", [](frmCreateMultipleObjects* d) { d->Command2->click(); }}}) {
        SCOPED_TRACE(c.what);
        messages.clear();
        colourChoosers = 0;
        auto* d = testsupport::Opened<frmCreateMultipleObjects>(platform::Win::frmCreateMultipleObjects);
        QApplication::processEvents();
        c.ask(d);
        EXPECT_EQ(messages.size() + static_cast<std::size_t>(colourChoosers), 1u);
        ExpectEscClosesIt(d);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(KeyboardFocusTest, TheAutopilotEditorHasTheKeyboardBackAfterItsMessage) {
    AnswerWhileTheMainWindowHasTheKeyboard();
    auto* editor = testsupport::Opened<autopilot::frmAutoPilot>(platform::Win::frmAutoPilot);
    QApplication::processEvents();
    editor->ComboCommand->setCurrentIndex(editor->ComboCommand->findText("Time Scale"));
    editor->ComboCommand_Click();
    editor->TextTimeScale->setText("soon");
    editor->btnAdd->click();
    ASSERT_EQ(messages.size(), 1u) << "a time step that is no number is refused";
    ExpectEscClosesIt(editor);
}

// Tab leaves the caption text for Add, and types no tab into it.
TEST_F(KeyboardFocusTest, TabFromTheAutopilotCaptionTextReachesAdd) {
    auto* editor = testsupport::Opened<autopilot::frmAutoPilot>(platform::Win::frmAutoPilot);
    const int caption = editor->ComboCommand->findText("Caption");
    ASSERT_GE(caption, 0);
    editor->ComboCommand->setCurrentIndex(caption);
    editor->ComboCommand_Click();
    if (QWidget* dialog = Shown<autopilot::frmAddCaptionAutopilot>()) dialog->close();
    editor->activateWindow();
    QApplication::processEvents();
    editor->Text1->setFocus();
    editor->Text1->setPlainText("Landing");
    Press(Qt::Key_Tab, "\t");
    EXPECT_EQ(QApplication::focusWidget(), editor->btnAdd);
    EXPECT_EQ(editor->Text1->toPlainText(), "Landing");
    editor->close();
}

// ---- Every window's Tab chain -----------------------------------------------------

bool IsControl(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QListWidget*>(w);
}

// Of the options made side by side in one frame Tab reaches the chosen one,
// or the first when none is chosen.
bool ReachedOption(const QRadioButton* option) {
    const QList<QRadioButton*> group = option->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    for (const QRadioButton* o : group)
        if (o->isChecked()) return o == option;
    return group.front() == option;
}

// The controls the user can reach in window: shown, enabled, taking the
// keyboard, not part of another control; of a group of options, the one
// Tab reaches (the arrow keys reach the others).
std::set<QWidget*> Reachable(QWidget* window) {
    std::set<QWidget*> out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window || !w->isVisible() || !w->isEnabled() || !IsControl(w)) continue;
        if (!(w->focusPolicy() & Qt::TabFocus)) continue;
        const QWidget* owner = w->parentWidget();
        if (qobject_cast<const QComboBox*>(owner) || qobject_cast<const QAbstractSpinBox*>(owner)) continue;
        if (const auto* option = qobject_cast<QRadioButton*>(w); option && !ReachedOption(option)) continue;
        out.insert(w);
    }
    return out;
}

std::string Name(const QWidget* w) {
    std::string text;
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) text = " \"" + b->text().toStdString() + "\"";
    return w->metaObject()->className() + std::string(" ") + w->objectName().toStdString() + text;
}

// Walks window's Tab chain from where the keyboard is until it comes round:
// every reachable control is met exactly once.
void WalkTabChain(QWidget* window, const std::string& kind) {
    SCOPED_TRACE(kind);
    window->activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), window) << "the window has the keyboard";
    const std::set<QWidget*> reachable = Reachable(window);
    std::map<QWidget*, int> met;
    if (!Focused()) {
        // A window without an input box has the keyboard itself; Tab enters
        // its controls.
        if (reachable.empty()) return;
        Press(Qt::Key_Tab, "\t");
    }
    QWidget* start = Focused();
    ASSERT_NE(start, nullptr);
    for (std::size_t k = 0; k < 2 * reachable.size() + 4; ++k) {
        QWidget* now = Focused();
        ASSERT_NE(now, nullptr);
        if (k > 0 && now == start) break;
        ++met[now];
        Press(Qt::Key_Tab, "\t");
    }
    EXPECT_EQ(Focused(), start) << "Tab comes round";
    for (QWidget* w : reachable) EXPECT_EQ(met[w], 1) << Name(w);
}

TEST_F(KeyboardFocusTest, TabReachesEveryControlOfEveryWindowOnce) {
    std::vector<std::string> walked;
    for (const platform::Win win : platform::Windows().Kinds()) {
        const std::string kind(platform::KindName(win));
        // The screen saver's settings end the program; the help browser's
        // Tab follows its links.
        if (win == platform::Win::frmScreenSaverSettings || win == platform::Win::HelpBrowser) continue;
        bool modalWalked = false;
        QTimer::singleShot(0, [&] {
            if (auto* d = platform::OpenModalBox()) {
                WalkTabChain(d, kind);
                modalWalked = true;
                d->reject();
            }
        });
        QWidget* w = platform::Windows().Open(win);
        QApplication::processEvents();
        if (modalWalked) {
            walked.push_back(kind);
            continue;
        }
        if (!w || !w->isVisible()) continue;
        EXPECT_EQ(QApplication::activeWindow(), w) << kind << " opens with the keyboard";
        WalkTabChain(w, kind);
        walked.push_back(kind);
        w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_GE(walked.size(), 30u);
}

// The autopilot editor shows one command's frame at a time: Tab reaches
// the controls of each.
TEST_F(KeyboardFocusTest, TabReachesEveryControlOfEachAutopilotFrame) {
    auto* editor = testsupport::Opened<autopilot::frmAutoPilot>(platform::Win::frmAutoPilot);
    // The Create Objects command asks for its block in a modal dialog,
    // cancelled here.
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [] {
        if (auto* d = platform::OpenModalBox()) d->reject();
    });
    cancel.start(10);
    for (int k = 0; k < editor->ComboCommand->count(); ++k) {
        editor->ComboCommand->setCurrentIndex(k);
        editor->ComboCommand_Click();
        // A command that opens a dialog of its own (a caption) opens it
        // with the keyboard; it is closed here.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != editor && w != form.get()) w->close();
        WalkTabChain(editor, editor->ComboCommand->itemText(k).toStdString());
    }
    editor->close();
}

}  // namespace
