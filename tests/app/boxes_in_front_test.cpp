// A box in front of the program's windows is in charge while it is open: a
// window behind it that is closed stays until the box has ended and the code
// after the box is done with it, keys typed behind it go nowhere, and a
// window behind it that is activated brings the box forward.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QShortcutEvent>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bodies/frmCreateMultipleObjects.h"
#include "engine/module1.h"
#include "files/frmAutoSave.h"
#include "mainwindow/Form1.h"
#include "mainwindow/menuentries.h"
#include "overlays/frmPreferences.h"
#include "platform/qt/modalbox.h"
#include "platform/qt/prompts.h"
#include "platform/qt/windowregistry.h"
#include "program_fixture.h"
#include "support/system_input.h"
#include "support/windows.h"

namespace {

using platform::Win;

using BoxesInFrontTest = RealBoxesTest;

using testsupport::CloseAsTheSystemDoes;

bool Gone(const QPointer<QWidget>& window) {
    const QWidget* w = window.data();
    return !w || !w->isVisible();
}

// What a user closing a window under its box sees, step by step.
struct CloseUnderBox {
    std::string boxText;
    bool keptWhileBoxOpen = true;  // the window stayed, its box too
    bool goneAfter = false;        // and went once the box was answered
    bool ended = false;
};

// Raises a box through raise (a window's own handler, run from the event
// loop), closes window under it, watches a few turns, answers the box, and
// waits for the window to go.
CloseUnderBox CloseWindowUnderItsBox(const QPointer<QWidget>& window, const std::function<void()>& raise,
                                     bool bySystem) {
    CloseUnderBox seen;
    TestLoop loop;
    QPointer<QDialog> box;
    bool opened = false;
    int turns = 0;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        QDialog* open = platform::OpenModalBox();
        if (!opened) {
            if (!open || !open->isVisible()) return;
            opened = true;
            box = open;
            if (auto* m = qobject_cast<QMessageBox*>(open)) seen.boxText = m->text().toStdString();
            if (window) {
                if (bySystem) {
                    CloseAsTheSystemDoes(*window);
                } else {
                    window->close();
                }
            }
            return;
        }
        if (++turns <= 5) {
            seen.keptWhileBoxOpen = seen.keptWhileBoxOpen && !Gone(window) && box && open == box.data();
            return;
        }
        if (turns == 6) {
            if (auto* m = qobject_cast<QMessageBox*>(box.data()); m && m->button(QMessageBox::Ok)) {
                m->button(QMessageBox::Ok)->click();
            } else if (box) {
                box->reject();
            }
            return;
        }
        if (Gone(window) && !platform::OpenModalBox()) {
            seen.goneAfter = true;
            loop.End(0);
        } else if (turns > 400) {
            loop.End(2);
        }
    });
    user.start(5);
    QTimer::singleShot(0, raise);
    const EventLoopEnd end = loop.RunAtMost(10000);
    seen.ended = !end.gaveUp && end.code == 0;
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return seen;
}

TEST_F(BoxesInFrontTest, AWindowClosedUnderItsOwnBoxStaysUntilTheBoxIsAnsweredThenGoes) {
    struct Case {
        const char* what;
        Win kind;
        std::function<void(QWidget&)> act;  // the user's typing and click
        const char* message;
    };
    const Case cases[] = {
        {"Auto Save, a slip in a number", Win::frmAutoSave,
         [](QWidget& w) {
             auto& d = dynamic_cast<frmAutoSave&>(w);
             d.Text1->setText("abc");
             d.Command1->click();
         },
         "Save every: please type a number."},
        {"Auto Save, a whole number out of range", Win::frmAutoSave,
         [](QWidget& w) {
             auto& d = dynamic_cast<frmAutoSave&>(w);
             d.Text1->setText("5");
             d.Text2->setText("99999");
             d.Command1->click();
         },
         "Maximum saves: please type a whole number from -32768 to 32767."},
        {"Auto Save on an unsaved situation", Win::frmAutoSave,
         [](QWidget& w) {
             auto& d = dynamic_cast<frmAutoSave&>(w);
             d.Check1->setChecked(true);
             d.Text1->setText("5");
             d.Text2->setText("3");
             d.Command1->click();
         },
         "Autosaves begin once the situation has been saved."},
        {"Preferences, a number out of range", Win::frmPreferences,
         [](QWidget& w) {
             auto& d = dynamic_cast<overlays::frmPreferences&>(w);
             d.Text1->setText("99999");
             d.Command1->click();
         },
         nullptr},
        {"Create Objects, a slip in a number", Win::frmCreateMultipleObjects,
         [](QWidget& w) {
             auto& d = dynamic_cast<frmCreateMultipleObjects&>(w);
             d.Text3->setText("abc");
             d.Command1_Click();
         },
         "Number of Objects: please type a number."},
    };
    for (const Case& c : cases) {
        for (const bool bySystem : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (bySystem ? ", closed by the system" : ", closed by the program"));
            Module1::Files.isitname = "New";
            const QPointer<QWidget> w = platform::Windows().Open(c.kind);
            ASSERT_TRUE(w);
            const CloseUnderBox seen = CloseWindowUnderItsBox(
                w, [&] { if (w) c.act(*w); }, bySystem);
            if (c.message) {
                EXPECT_EQ(seen.boxText, c.message);
            }
            EXPECT_FALSE(seen.boxText.empty());
            EXPECT_TRUE(seen.keptWhileBoxOpen) << "the window went from under its box";
            EXPECT_TRUE(seen.goneAfter) << "the close was lost";
            EXPECT_TRUE(seen.ended);
            EXPECT_TRUE(form->isVisible() && form->isEnabled());
        }
    }
}

// Every window the menus open, with a box raised over it by code that uses
// the window once the box is answered, as its handlers do.
TEST_F(BoxesInFrontTest, EveryMenuWindowClosedUnderABoxIsThereForTheCodeAfterIt) {
    for (const MenuWindowEntry& e : Form1::MenuWindowEntries()) {
        if (e.kind == Win::frmDeleteObjects) continue;  // modal: its own case below
        SCOPED_TRACE(std::string(platform::KindName(e.kind)));
        QWidget* opened = platform::Windows().Open(e.kind);
        if (!opened || !opened->isVisible()) {
            ADD_FAILURE() << platform::KindName(e.kind) << " did not open";
            continue;
        }
        const QPointer<QWidget> w(opened);
        bool thereAfter = false;
        const CloseUnderBox seen = CloseWindowUnderItsBox(
            w,
            [&] {
                QWidget* raw = w.data();
                if (!raw) return;
                platform::MsgBox("Something to say", "Orvalon", platform::MsgButtons::Ok, raw);
                // What a handler does after its message: the window is
                // used, not looked up again.
                thereAfter = w.data() == raw && raw->isVisible();
                raw->setFocus();
            },
            true);
        EXPECT_TRUE(seen.keptWhileBoxOpen);
        EXPECT_TRUE(thereAfter);
        EXPECT_TRUE(seen.goneAfter);
        EXPECT_TRUE(seen.ended);
    }
}

// A modal window closed under the message it raised: the message is
// answered, then the modal window closes and its caller goes on.
TEST_F(BoxesInFrontTest, AModalWindowClosedUnderItsMessageClosesOnceTheMessageIsAnswered) {
    TestLoop loop;
    QPointer<QDialog> modal, message;
    bool keptWhileMessageOpen = true, thereAfter = false, returned = false;
    int stage = 0, turns = 0;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        QDialog* open = platform::OpenModalBox();
        if (stage == 0) {
            if (!open || !open->isVisible()) return;
            stage = 1;
            modal = open;
            // The modal window's own handler raises a message over it.
            QTimer::singleShot(0, modal, [&] {
                QDialog* raw = modal.data();
                if (!raw) return;
                platform::MsgBox("Something to say", "Orvalon", platform::MsgButtons::Ok, raw);
                thereAfter = modal.data() == raw && raw->isVisible();
            });
            return;
        }
        if (stage == 1) {
            if (!qobject_cast<QMessageBox*>(open)) return;
            stage = 2;
            message = open;
            CloseAsTheSystemDoes(*modal);
            return;
        }
        if (++turns <= 5) {
            keptWhileMessageOpen = keptWhileMessageOpen && modal && modal->isVisible() && open == message.data();
        } else if (turns == 6) {
            if (auto* m = qobject_cast<QMessageBox*>(message.data())) m->button(QMessageBox::Ok)->click();
        } else if (returned || turns > 400) {
            loop.End(returned ? 0 : 2);
        }
    });
    user.start(5);
    QTimer::singleShot(0, [&] {
        platform::Windows().Open(Win::frmDeleteObjects);
        returned = true;
    });
    const EventLoopEnd end = loop.RunAtMost(10000);
    EXPECT_FALSE(end.gaveUp);
    EXPECT_EQ(end.code, 0) << "the modal window's caller went on";
    EXPECT_TRUE(keptWhileMessageOpen);
    EXPECT_TRUE(thereAfter);
    const QDialog* left = modal.data();
    EXPECT_TRUE(!left || !left->isVisible());
    EXPECT_EQ(platform::OpenModalBox(), nullptr);
}

// With File > Open's chooser open, the user clicks the main window and
// types there, and in a window of the dash board: nothing acts but Ctrl+Q.
// The chooser comes forward with the keyboard, and its Escape ends the Open.
TEST_F(BoxesInFrontTest, KeysTypedBehindAnOpenChooserGoNowhereAndTheChooserKeepsTheKeyboard) {
    QWidget* date = platform::Windows().Open(Win::frmDateAndTime);
    ASSERT_NE(date, nullptr);
    platform::SetFileDialogResponder({});
    const double scale = Module1::View.ScalePixel;
    const bool titlebar = form->Titlebar();
    bool disabledBehind = false, forward = false, keptOpen = false, openEnded = false;
    std::vector<std::string> acted;
    int turns = 0;
    TestLoop loop;
    QPointer<QDialog> chooser;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (!chooser) {
            chooser = qobject_cast<QFileDialog*>(platform::OpenModalBox());
            if (!chooser || !chooser->isVisible()) return;
            disabledBehind = !form->isEnabled() && !date->isEnabled();
            // A click on the main window's title bar activates it.
            form->activateWindow();
            return;
        }
        ++turns;
        if (turns == 5) {
            forward = QApplication::activeWindow() == chooser.data() && chooser->focusWidget() != nullptr;
            QWidget* drawing = form->DrawingSurface();
            const auto zoomed = [&] { return Module1::View.ScalePixel != scale; };
            const auto dateClosed = [&] { return !platform::Windows().Loaded(Win::frmDateAndTime); };
            const auto switched = [&] {
                const QDialog* c = chooser.data();
                return form->Titlebar() != titlebar || !c || !c->isVisible();
            };
            const struct {
                const char* what;
                std::function<void()> type;
                std::function<bool()> acted;
            } keys[] = {
                {"z in the main window", [&] { QTest::keyClick(drawing, Qt::Key_Z); }, zoomed},
                {"Ctrl+D in the main window", [&] { QTest::keyClick(drawing, Qt::Key_D, Qt::ControlModifier); },
                 dateClosed},
                {"Escape in the main window", [&] { QTest::keyClick(drawing, Qt::Key_Escape); }, switched},
                {"z in Date and Time", [&] { QTest::keyClick(date, Qt::Key_Z); }, zoomed},
                {"Ctrl+D in Date and Time", [&] { QTest::keyClick(date, Qt::Key_D, Qt::ControlModifier); },
                 dateClosed},
                // A menu entry's shortcut, as the shortcut map hands it over.
                {"F11, the main window's Full Screen",
                 [&] {
                     QShortcutEvent f11(QKeySequence(QStringLiteral("F11")), 0);
                     QApplication::sendEvent(form->MenuItem(MenuEntry::mnuFullScreen), &f11);
                 },
                 switched},
            };
            for (const auto& k : keys) {
                k.type();
                if (k.acted()) acted.emplace_back(k.what);
            }
        } else if (turns == 10) {
            keptOpen = chooser && chooser->isVisible() && platform::OpenModalBox() == chooser.data();
            if (QWidget* focus = QApplication::focusWidget(); focus && focus->window() == chooser.data()) {
                QTest::keyClick(focus, Qt::Key_Escape);
            }
        } else if (turns > 400) {
            loop.End(2);
        }
    });
    user.start(5);
    QTimer::singleShot(0, form.get(), [&] {
        form->OpenMnu_Click();
        openEnded = true;
        loop.End(0);
    });
    const EventLoopEnd end = loop.RunAtMost(10000);
    EXPECT_FALSE(end.gaveUp) << "the chooser was still open at the limit";
    EXPECT_EQ(end.code, 0) << "one Escape in the chooser ends the Open";
    EXPECT_TRUE(openEnded);
    EXPECT_TRUE(disabledBehind) << "the windows behind the box take no mouse";
    EXPECT_TRUE(forward) << "the chooser came forward with the keyboard";
    EXPECT_TRUE(keptOpen) << "a key typed behind the chooser closed it";
    EXPECT_EQ(acted, std::vector<std::string>{}) << "keys that acted behind the box";
    EXPECT_TRUE(form->isEnabled() && date->isEnabled());
}

}  // namespace
