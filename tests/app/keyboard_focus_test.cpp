// Where the keyboard goes in the program's own windows: a window that opens
// has it, a message or chooser gives it back to the window that asked, and
// Tab reaches every control of every window once.
#include <QApplication>
#include <QPointer>
#include <QDialog>
#include <QFont>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "autopilot/frmAddCaptionAutopilot.h"
#include "autopilot/frmAutoPilot.h"
#include "bodies/ObjEdit.h"
#include "bodies/frmCreateMultipleObjects.h"
#include "files/screensaver.h"
#include "overlays/captions.h"
#include "overlays/frmAddCaption.h"
#include "platform/qt/colordialog.h"
#include "platform/qt/fontdialog.h"
#include "platform/qt/keyboard.h"
#include "platform/qt/modalbox.h"
#include "platform/qt/windowregistry.h"
#include "program_fixture.h"
#include "support/focusframe.h"
#include "support/tabwalk.h"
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
    EXPECT_EQ(QApplication::focusWidget(), editor->btnAdd) << testsupport::DescribeControl(QApplication::focusWidget());
    EXPECT_EQ(editor->Text1->toPlainText(), "Landing");
    editor->close();
}

// The multi-line boxes show that they have the keyboard by their frame, as
// the one-line boxes of their window do, not by a blinking caret alone.
TEST_F(KeyboardFocusTest, MultiLineBoxesMarkTheKeyboardAsOneLineBoxesDo) {
    struct Case {
        const char* what;
        std::function<std::pair<QWidget*, QWidget*>()> open;  // the box and a one-line box beside it
    };
    const Case cases[] = {
        {"Create Objects' semi-major axis",
         [] {
             auto* d = testsupport::Opened<frmCreateMultipleObjects>(platform::Win::frmCreateMultipleObjects);
             return std::pair<QWidget*, QWidget*>(d->Text6, d->Text3);
         }},
        {"the state-vector editor's location X",
         [] {
             platform::Windows().OpenOn(platform::Win::ObjEdit, 2);
             auto* d = Shown<ObjEdit>();
             return d ? std::pair<QWidget*, QWidget*>(d->Text2, d->Text3) : std::pair<QWidget*, QWidget*>();
         }},
        {"the autopilot editor's Caption",
         [] {
             auto* d = testsupport::Opened<autopilot::frmAutoPilot>(platform::Win::frmAutoPilot);
             return std::pair<QWidget*, QWidget*>(d->Text1, d->TextYear);
         }},
    };
    // The middle of the top edge: the frame's own colour, away from the
    // rounded corners.
    auto top = [](QWidget* w) { return testsupport::FrameRing(w)[static_cast<std::size_t>(w->width() / 2)]; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [box, line] = c.open();
        ASSERT_TRUE(box && line);
        QApplication::processEvents();
        testsupport::GiveKeyboard(line);
        const QRgb lineFocused = top(line), boxUnfocused = top(box);
        testsupport::GiveKeyboard(box);
        ASSERT_TRUE(box->hasFocus());
        const QRgb boxFocused = top(box), lineUnfocused = top(line);
        EXPECT_EQ(QColor(boxFocused).name().toStdString(), QColor(lineFocused).name().toStdString());
        EXPECT_EQ(QColor(boxUnfocused).name().toStdString(), QColor(lineUnfocused).name().toStdString());
        EXPECT_NE(boxFocused, boxUnfocused);
        box->window()->close();
    }
}

// A box the user adds takes the keyboard, where the program-wide shortcuts
// work as they do in the main window.
TEST_F(KeyboardFocusTest, EachBoxOpensWithTheKeyboardAndItsShortcuts) {
    for (const MenuEntry entry : {MenuEntry::mnuRefBoxS, MenuEntry::mnuAddDeltaLongBox, MenuEntry::mnuAddThrustBox}) {
        form->activateWindow();
        QApplication::processEvents();
        form->MenuItem(entry)->trigger();
        QApplication::processEvents();
        QWidget* box = QApplication::activeWindow();
        ASSERT_NE(box, nullptr);
        SCOPED_TRACE(box->windowTitle().toStdString());
        EXPECT_NE(box, form.get()) << "the main window kept the keyboard";
        EXPECT_TRUE(box->isVisible());
        const bool trails = Module1::View.trails;
        Press(Qt::Key_T, "t");
        EXPECT_NE(Module1::View.trails, trails) << "t in the new box switches the trails";
        box->close();
    }
    // A dialog that passes its keys on opens with its first box ready all
    // the same.
    form->MenuItem(MenuEntry::mnuRotatingFrameAdjustment)->trigger();
    QApplication::processEvents();
    QWidget* dialog = QApplication::activeWindow();
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dialog, form.get());
    EXPECT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr)
        << testsupport::DescribeControl(QApplication::focusWidget());
    dialog->close();
}

// Enter presses the button that has the keyboard, reached by Tab as the user
// reaches it; in a text box it presses nothing.
TEST_F(KeyboardFocusTest, EnterPressesTheButtonThatHasTheKeyboard) {
    int fontChoosers = 0;
    platform::SetFontResponder([&](const platform::FontChoice&) {
        ++fontChoosers;
        return std::optional<platform::FontChoice>();
    });
    form->MenuItem(MenuEntry::mnuAddCaption)->trigger();
    QApplication::processEvents();
    auto* caption = Shown<overlays::frmAddCaption>();
    ASSERT_NE(caption, nullptr);
    const auto tabTo = [](const QWidget* target) {
        for (int k = 0; k < 20 && QApplication::focusWidget() != target; ++k) Press(Qt::Key_Tab, "\t");
        return QApplication::focusWidget() == target;
    };
    caption->Text1->setPlainText("Landing");
    caption->Text1->setFocus();
    caption->Text1->moveCursor(QTextCursor::End);
    Press(Qt::Key_Return, "\r");
    EXPECT_TRUE(caption->isVisible()) << "Enter in the text pressed OK";
    EXPECT_EQ(fontChoosers, 0);
    caption->Text1->setPlainText("Landing");

    ASSERT_TRUE(tabTo(caption->Command1));
    Press(Qt::Key_Return, "\r");
    EXPECT_EQ(fontChoosers, 1) << "Enter on Font... opens the font chooser";
    ASSERT_TRUE(caption->isVisible());

    ASSERT_TRUE(tabTo(caption->btnOK));
    Press(Qt::Key_Enter, "\r", Qt::KeypadModifier);
    EXPECT_FALSE(caption->isVisible()) << "Enter on OK closes the dialog";
    EXPECT_EQ(overlays::labelCaption(1)->Text(), "Landing");
    platform::SetFontResponder({});
}

// ---- Every window's Tab chain -------------------------------------------------------

// The walk's faults, each reported where it was found.
void ExpectAGoodTabChain(QWidget* window, const std::string& where) {
    for (const std::string& fault : testsupport::WalkTabs(window).faults) ADD_FAILURE() << where << ": " << fault;
}

// A box that only shows what another control chose takes no typing: a
// window does not open with the keyboard there.
void ExpectTheKeyboardOutsideReadOnlyBoxes(const std::string& where) {
    const QWidget* f = QApplication::focusWidget();
    const auto* line = qobject_cast<const QLineEdit*>(f);
    const auto* text = qobject_cast<const QTextEdit*>(f);
    const auto* plain = qobject_cast<const QPlainTextEdit*>(f);
    EXPECT_FALSE((line && line->isReadOnly()) || (text && text->isReadOnly()) || (plain && plain->isReadOnly()))
        << where << " opens with the keyboard in a read-only box, " << testsupport::DescribeControl(f);
}

// Every window at the default font and at one half as large again, where
// the windows' places are worked out anew.
class TabWalkTest : public ProgramTest, public ::testing::WithParamInterface<double> {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        original_ = QApplication::font();
        QFont larger = original_;
        larger.setPointSizeF(original_.pointSizeF() * GetParam());
        QApplication::setFont(larger);
        form = StartShownWithABody();
        // The screen saver's settings end the program as they close: here
        // that is counted.
        files::SetScreenSaverQuit([this] { ++screenSaverQuits; });
    }
    void TearDown() override {
        files::SetScreenSaverQuit({});
        form->close();
        form.reset();
        QApplication::setFont(original_);
        ProgramTest::TearDown();
    }
    std::string At(const std::string& what) const { return what + " at " + std::to_string(GetParam()) + "x"; }

    std::unique_ptr<Form1> form;
    int screenSaverQuits = 0;

private:
    QFont original_;
};

TEST_P(TabWalkTest, EveryWindowOfTheRegistry) {
    std::vector<std::string> walked;
    for (const platform::Win win : platform::Windows().Kinds()) {
        const std::string kind(platform::KindName(win));
        // The help browser's Tab follows its links.
        if (win == platform::Win::HelpBrowser) continue;
        bool modalWalked = false;
        int turns = 0;
        QTimer inBox;
        QObject::connect(&inBox, &QTimer::timeout, [&] {
            auto* d = platform::OpenModalBox();
            if (!d || modalWalked) return;
            // The system hands a window the keyboard a moment after it shows.
            if (QApplication::activeWindow() != d && ++turns < 100) return;
            EXPECT_EQ(QApplication::activeWindow(), d) << At(kind) << " opens with the keyboard";
            ExpectTheKeyboardOutsideReadOnlyBoxes(At(kind));
            ExpectAGoodTabChain(d, At(kind));
            modalWalked = true;
            d->reject();
        });
        inBox.start(5);
        // An editor opens on the first body, so that its every control is
        // enabled.
        QWidget* w = platform::Windows().OpenOn(win, 1);
        QApplication::processEvents();
        if (modalWalked) {
            walked.push_back(kind);
            continue;
        }
        if (!w || !w->isVisible()) {
            ADD_FAILURE() << At(kind) << " did not open";
            continue;
        }
        EXPECT_EQ(QApplication::activeWindow(), w) << At(kind) << " opens with the keyboard";
        ExpectTheKeyboardOutsideReadOnlyBoxes(At(kind));
        ExpectAGoodTabChain(w, At(kind));
        walked.push_back(kind);
        w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_NE(std::find(walked.begin(), walked.end(), "frmScreenSaverSettings"), walked.end());
    EXPECT_EQ(screenSaverQuits, 1);
    EXPECT_GE(walked.size(), 30u);
}

// The autopilot editor shows one command's frame at a time, and within the
// zoom frame a part that Specify... enables.
TEST_P(TabWalkTest, EveryAutopilotFrame) {
    auto* editor = testsupport::Opened<autopilot::frmAutoPilot>(platform::Win::frmAutoPilot);
    ExpectAGoodTabChain(editor, At("the autopilot editor with no command chosen"));
    // The Create Objects command asks for its block in a modal dialog,
    // cancelled here.
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [] {
        if (auto* d = platform::OpenModalBox()) d->reject();
    });
    cancel.start(10);
    const auto choose = [editor](const QString& command) {
        editor->ComboCommand->setCurrentIndex(editor->ComboCommand->findText(command));
        editor->ComboCommand_Click();
    };
    struct Case {
        QString command;
        std::function<void()> then;
    };
    std::vector<Case> cases;
    for (int k = 0; k < editor->ComboCommand->count(); ++k) cases.push_back({editor->ComboCommand->itemText(k), {}});
    // Specify... chosen with the arrow keys, as a keyboard user chooses it.
    cases.push_back({"Zoom", [editor] {
                         editor->OptionDouble->setFocus();
                         for (int k = 0; k < 2; ++k) testsupport::PressAtKeyboard(editor, Qt::Key_Down);
                         EXPECT_TRUE(editor->OptionSpecify->isChecked());
                     }});
    for (const Case& c : cases) {
        choose(c.command);
        if (c.then) c.then();
        // A command that opens a dialog of its own (a caption) opens it with
        // the keyboard; it is closed here.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != editor && w != form.get()) w->close();
        ExpectAGoodTabChain(editor, At(c.command.toStdString() + (c.then ? " (Specify)" : "")));
    }
    editor->close();
}

INSTANTIATE_TEST_SUITE_P(Fonts, TabWalkTest, ::testing::Values(1.0, 1.5));

}  // namespace
