// The choosers the program opens (font, colour, file), as the user meets
// them: one Escape, pressed where the keyboard is, closes the chooser, and
// the keyboard goes back to the control that opened it.
#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "autopilot/frmAutoPilot.h"
#include "bodies/frmCreateMultipleObjects.h"
#include "overlays/frmAddCaption.h"
#include "platform/qt/colordialog.h"
#include "platform/qt/fontdialog.h"
#include "platform/qt/modalbox.h"
#include "platform/qt/prompts.h"
#include "platform/qt/windowregistry.h"
#include "program_fixture.h"
#include "support/windows.h"

namespace {

using testsupport::Shown;

// The key goes where the keyboard is in the open chooser.
void PressEscapeIn(QWidget* chooser) {
    QWidget* to = QApplication::focusWidget();
    if (!to || to->window() != chooser) to = chooser->focusWidget();
    if (!to) to = chooser;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(to, &release);
}

// One step of the user's, run in the chooser open at that moment once it
// has the keyboard (or after a while without).
using Step = std::function<void(QWidget* chooser)>;

// Opens a chooser with open() and runs the steps in the choosers as they
// come up, one at a time from their event loops. A chooser still open after
// the last step needs more Escapes: they are pressed (a chooser that takes
// no Escape at all is closed) and their count returned.
int EscapesBeyond(const std::vector<Step>& steps, const std::function<void()>& open) {
    QObject alive;  // pending steps die with it
    std::size_t next = 0;
    int extra = 0, idle = 0, waited = 0;
    // Held by reference only: a copy of itself inside would never be freed.
    // The copies the timers keep go with alive, before the function returns.
    auto tick = std::make_shared<std::function<void()>>();
    *tick = [&] {
        QWidget* chooser = platform::OpenModalBox();
        if (!chooser) {
            if (++idle < 100) QTimer::singleShot(20, &alive, *tick);
            return;
        }
        // Scheduled first: a step may open a chooser of its own and wait in it.
        QTimer::singleShot(20, &alive, *tick);
        // The window system hands the keyboard over a moment after a chooser
        // opens or one over it closes.
        if (QApplication::activeWindow() != chooser && ++waited < 50) return;
        waited = 0;
        if (next < steps.size()) {
            steps[next++](chooser);
        } else if (++extra <= 3) {
            PressEscapeIn(chooser);
        } else if (auto* d = qobject_cast<QDialog*>(chooser)) {
            d->reject();
        }
    };
    QTimer::singleShot(20, &alive, *tick);
    open();
    return extra;
}

void PressEscape(QWidget* chooser) { PressEscapeIn(chooser); }

class ChooserEscapeTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // The real choosers open.
        platform::SetFontResponder({});
        platform::SetColorResponder({});
        platform::SetFileDialogResponder({});
        form = StartShownWithABody();
    }
    void TearDown() override {
        form->close();
        form.reset();
        ProgramTest::TearDown();
    }
    // The control the chooser was opened from has the keyboard again.
    static void ExpectKeyboardBackIn(QWidget* control) {
        QApplication::processEvents();
        EXPECT_EQ(platform::OpenModalBox(), nullptr) << "a chooser is still open";
        EXPECT_EQ(QApplication::activeWindow(), control->window());
        EXPECT_EQ(QApplication::focusWidget(), control);
    }
    std::unique_ptr<Form1> form;
};

TEST_F(ChooserEscapeTest, OneEscapeClosesTheFontChooser) {
    form->MenuItem(MenuEntry::mnuAddCaption)->trigger();
    QApplication::processEvents();
    auto* caption = Shown<overlays::frmAddCaption>();
    ASSERT_NE(caption, nullptr);
    const QFont before = caption->Text1->font();
    caption->Command1->setFocus();
    bool sawFontPage = false;
    const int extra = EscapesBeyond({[&](QWidget* chooser) {
                                        sawFontPage = chooser->windowTitle() == "Font";
                                        PressEscape(chooser);
                                    }},
                                    [&] { caption->Command1->click(); });
    EXPECT_TRUE(sawFontPage);
    EXPECT_EQ(extra, 0) << "the first Escape left the chooser open";
    EXPECT_EQ(caption->Text1->font(), before) << "Escape chooses nothing";
    ExpectKeyboardBackIn(caption->Command1);
    caption->close();
}

// The colour chooser the font chooser opens: Escape closes it and the font
// chooser has the keyboard back on its Color... button; one more Escape
// closes that too.
TEST_F(ChooserEscapeTest, EscapeClosesTheColourChooserInsideTheFontChooserThenTheFontChooser) {
    form->MenuItem(MenuEntry::mnuAddCaption)->trigger();
    QApplication::processEvents();
    auto* caption = Shown<overlays::frmAddCaption>();
    ASSERT_NE(caption, nullptr);
    caption->Command1->setFocus();
    QPointer<QPushButton> colorButton;
    bool colourChooser = false, backOnColor = false;
    const int extra = EscapesBeyond(
        {[&](QWidget* fonts) {
             colorButton = testsupport::ButtonCaptioned(fonts, "Color...");
             ASSERT_NE(colorButton, nullptr);
             colorButton->setFocus();
             colorButton->click();
         },
         [&](QWidget* colours) {
             colourChooser = qobject_cast<QColorDialog*>(colours) != nullptr;
             PressEscape(colours);
         },
         [&](QWidget* fonts) {
             backOnColor = colorButton && QApplication::focusWidget() == colorButton.data();
             PressEscape(fonts);
         }},
        [&] { caption->Command1->click(); });
    EXPECT_TRUE(colourChooser);
    EXPECT_TRUE(backOnColor) << "the font chooser has the keyboard back on Color...";
    EXPECT_EQ(extra, 0);
    ExpectKeyboardBackIn(caption->Command1);
    caption->close();
}

TEST_F(ChooserEscapeTest, OneEscapeClosesTheColourAndFileChoosersOfTheWindows) {
    struct Case {
        const char* what;
        // Opens the window and returns the button that opens the chooser.
        std::function<QPushButton*()> button;
    };
    const Case cases[] = {
        {"colour chooser of Create Objects",
         [] {
             auto* d = testsupport::Opened<frmCreateMultipleObjects>(platform::Win::frmCreateMultipleObjects);
             return d->Command2;
         }},
        {"file chooser of the autopilot editor's Open command",
         [] {
             auto* editor = testsupport::Opened<autopilot::frmAutoPilot>(platform::Win::frmAutoPilot);
             editor->ComboCommand->setCurrentIndex(editor->ComboCommand->findText("Open"));
             editor->ComboCommand_Click();
             return editor->btnBrowse;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QPushButton* button = c.button();
        ASSERT_NE(button, nullptr);
        QApplication::processEvents();
        button->setFocus();
        bool chooser = false;
        const int extra = EscapesBeyond({[&](QWidget* w) {
                                            chooser = qobject_cast<QColorDialog*>(w) || qobject_cast<QFileDialog*>(w);
                                            PressEscape(w);
                                        }},
                                        [&] { button->click(); });
        EXPECT_TRUE(chooser);
        EXPECT_EQ(extra, 0);
        ExpectKeyboardBackIn(button);
        button->window()->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
