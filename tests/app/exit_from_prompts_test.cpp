// Whatever message, question, chooser or modal window of the program is
// open, Ctrl+Q typed into it and closing the main window end the program:
// its event loop ends and the resume file is written.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/autopilot.h"
#include "engine/module1.h"
#include "instruments/frmOutputFileError.h"
#include "mainwindow/Form1.h"
#include "platform/qt/colordialog.h"
#include "platform/qt/fontdialog.h"
#include "platform/qt/modalbox.h"
#include "platform/qt/prompts.h"
#include "platform/qt/windowregistry.h"
#include "program_fixture.h"
#include "support/system_input.h"

using engine::ApCommand;

namespace {

namespace fs = std::filesystem;


// Drives the program through its real event loop and checks that the loop ends by itself. Each
// test starts a fresh form, queues the user's act or the call that raises a box on a zero timer,
// and then enters ExecAtMost(), whose result tells a normal end from running out of time. Where
// boxes are involved, a second timer plays the user: it polls platform::OpenModalBox() while the
// box waits. Rounds share one process, so each one resets Module1 before its start, and destroys
// the form and closes leftover windows after its end.
class ExitFromPromptsTest : public ProgramTest {
protected:
    void TearDown() override {
        // The form has to go before the fixture is torn down; left to the member's destructor, it
        // would outlive ProgramTest::TearDown().
        form.reset();
        ProgramTest::TearDown();
    }
    std::unique_ptr<Form1> form;
};

TEST_F(ExitFromPromptsTest, CtrlQAndClosingTheMainWindowEndTheProgramWhateverBoxIsOpen) {
    struct Case {
        const char* what;
        std::function<void(Form1&)> raise;
    };
    const Case cases[] = {
        {"a message", [](Form1& f) { platform::MsgBox("Something to say", "Orvalon", platform::MsgButtons::Ok, &f); }},
        {"a message without an owner", [](Form1&) { platform::MsgBox("Something to say"); }},
        {"the autopilot's message from inside a pass",
         [](Form1& f) {
             // A paused loop would not carry out the Save command queued below, and no message
             // would come up from inside the pass.
             Module1::Loop.Paused = false;
             f.Timer1_Timer();
         }},
        {"a question", [](Form1& f) { platform::MsgBox("Go on?", "Orvalon", platform::MsgButtons::YesNoCancel, &f); }},
        {"the question that defaults to No",
         [](Form1& f) { platform::MsgBox("Go on?", "Orvalon", platform::MsgButtons::YesNoDefaultNo, &f); }},
        {"the file chooser", [](Form1& f) { f.OpenMnu_Click(); }},
        {"a modal window", [](Form1&) { platform::Windows().Open(platform::Win::frmDeleteObjects); }},
        {"the output file's prompt", [](Form1& f) { frmOutputFileError::Ask("/nowhere/sol.txt", &f); }},
        {"the colour chooser", [](Form1& f) { platform::ChooseColor(std::nullopt, &f); }},
        {"the font chooser", [](Form1& f) { platform::ChooseFont(platform::FontChoice{}, &f); }},
    };
    for (const Case& c : cases) {
        // Ten boxes, each ended in two ways, make twenty complete runs of the program.
        for (const bool byKey : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (byKey ? ", Ctrl+Q" : ", closing the main window"));
            Module1::ResetAllState();
            // Removed before each round, so the file found at the end was written by this round
            // and not left by the one before.
            fs::remove(dir_ / "resume.orvl");
            form = Start();
            form->mnuNew_Click();
            platform::SetPromptResponder({});  // real boxes from here on
            // The list's refused save brings up a message inside a pass.
            Module1::Clock.SecondsElapsed = kT0;
            AddCommand(kT0 + 1, ApCommand::Save, {"notes.txt"});
            Module1::FindNextAutopilotCommand();

            bool seen = false;
            bool blocksNoWindow = false;
            QTimer user;
            // Polls every 5 ms because the raising call does not return while its box is open;
            // only a timer served by the box's own event loop can act in the meantime.
            QObject::connect(&user, &QTimer::timeout, [&] {
                QDialog* box = platform::OpenModalBox();
                if (!box) return;
                // Stopped before acting, so the key or the close is given once a round. The
                // program has to end on that single act.
                user.stop();
                seen = true;
                // The system's close of a window reaches it only while no
                // modal window blocks it.
                blocksNoWindow = QGuiApplication::modalWindow() == nullptr;
                if (byKey) {
                    // A box in which no widget has taken the focus gets the key itself.
                    QWidget* target = box->focusWidget() ? box->focusWidget() : box;
                    QKeyEvent press(QEvent::KeyPress, Qt::Key_Q, Qt::ControlModifier);
                    QApplication::sendEvent(target, &press);
                } else {
                    form->close();
                }
            });
            user.start(5);
            // Queued rather than called, so the box opens inside the loop that ExecAtMost()
            // starts. Raised directly, it would wait before that loop exists, and a request to
            // exit would have no loop to end.
            QTimer::singleShot(0, form.get(), [&] { c.raise(*form); });
            const EventLoopEnd end = ExecAtMost(20000);
            EXPECT_TRUE(seen);
            EXPECT_FALSE(end.gaveUp) << "the program did not end";
            EXPECT_EQ(end.code, 0);
            EXPECT_TRUE(blocksNoWindow);
            EXPECT_TRUE(form->ShutDownDone());
            EXPECT_TRUE(fs::exists(dir_ / "resume.orvl"));
            EXPECT_FALSE(Module1::Loop.RunActive);
            EXPECT_EQ(platform::OpenModalBox(), nullptr) << "no box is left open";
            form.reset();
            CloseWindowsLeftOpen();
            // The real boxes were wanted for this round only. The next one calls Start() and
            // mnuNew_Click() before it clears the responder again, and a message there must be
            // answered without a user.
            platform::SetPromptResponder([this](const platform::PromptRequest& r) {
                messages.push_back(r.text);
                return platform::MsgResult::Yes;
            });
        }
    }
}

// Saving over a file asks the program's own question: No goes back to the
// chooser, Yes takes the file, and closing the main window while it is open
// ends the program without bringing the chooser back.
TEST_F(ExitFromPromptsTest, TheQuestionWhetherToReplaceAFileIsOneOfTheProgramsBoxes) {
    const fs::path taken = dir_ / "taken.orvl";
    std::ofstream(taken) << "mine";
    for (const bool closeAtTheQuestion : {false, true}) {
        SCOPED_TRACE(closeAtTheQuestion ? "the main window closed at the question" : "No, then Yes");
        Module1::ResetAllState();
        form = Start();
        form->mnuNew_Click();
        platform::SetPromptResponder({});
        platform::SetFileDialogResponder({});
        int choosers = 0, questions = 0;
        QTimer user;
        // This timer keeps running, unlike the one in the test above, since one call brings up
        // several boxes in turn. The box's type tells which answer is due.
        QObject::connect(&user, &QTimer::timeout, [&] {
            QDialog* box = platform::OpenModalBox();
            if (!box || !box->isVisible()) return;
            if (auto* chooser = qobject_cast<QFileDialog*>(box)) {
                ++choosers;
                chooser->selectFile(QString::fromStdString(taken.string()));
                box->accept();  // as its Save button does
            } else if (auto* question = qobject_cast<QMessageBox*>(box)) {
                ++questions;
                EXPECT_NE(question->text().indexOf("taken.orvl already exists."), -1);
                if (closeAtTheQuestion) {
                    form->close();
                } else {
                    // The count is raised first, so question 1 gets No and question 2 gets Yes.
                    // The full path is chooser, No, chooser, Yes: two of each.
                    question->button(questions == 1 ? QMessageBox::No : QMessageBox::Yes)->click();
                }
            }
        });
        user.start(5);
        // A value FileDialog() would not return by itself, so a call that never came back is not
        // mistaken for the empty result of a cancelled one.
        std::string chosen = "unset";
        QTimer::singleShot(0, form.get(), [&] {
            platform::FileDialogRequest request;
            request.save = true;
            request.title = "Save As";
            request.directory = dir_.string();
            chosen = platform::FileDialog(request, form.get());
            // After No and Yes the program would simply run on, so the loop is ended here. In the
            // other round nothing ends it but the closing of the main window, which is what that
            // round tests.
            if (!closeAtTheQuestion) QCoreApplication::exit(0);
        });
        const EventLoopEnd end = ExecAtMost(20000);
        EXPECT_FALSE(end.gaveUp);
        EXPECT_EQ(end.code, 0);
        // The handler uses the form, so it must not fire again once the form is reset below.
        user.stop();
        if (closeAtTheQuestion) {
            EXPECT_EQ(choosers, 1);
            EXPECT_EQ(questions, 1);
            EXPECT_EQ(chosen, "");
            EXPECT_TRUE(form->ShutDownDone());
        } else {
            EXPECT_EQ(choosers, 2) << "No goes back to the chooser";
            EXPECT_EQ(questions, 2);
            EXPECT_EQ(chosen, taken.string());
        }
        EXPECT_EQ(platform::OpenModalBox(), nullptr);
        form.reset();
        CloseWindowsLeftOpen();
    }
}

// Ctrl+Q typed into any window of the program, the main window in full
// screen included, as the window system hands the key to that window, ends
// the program as the main window's Exit does.
TEST_F(ExitFromPromptsTest, CtrlQTypedInAnyWindowEndsTheProgram) {
    using platform::Win;
    // Here open() returns the window that is to receive the key. For full screen that is the main
    // window itself, for the others the one the registry opened.
    struct Case {
        std::string what;
        std::function<QWidget*(Form1&)> open;
    };
    std::vector<Case> cases = {{"the main window in full screen", [](Form1& f) {
                                    f.EnterFullScreen();
                                    return static_cast<QWidget*>(&f);
                                }}};
    // With the full screen case this makes nine windows, each typed into in a program of its own,
    // since a successful round ends the program.
    for (const Win kind : {Win::frmSetTime, Win::frmTimeStepControl, Win::frmCreateMultipleObjects, Win::frmPreferences,
                           Win::frmAutoPilot, Win::frmGraphicsOptions, Win::OrbitCalculator, Win::frmDescription})
        cases.push_back({std::string(platform::KindName(kind)), [kind](Form1&) { return platform::Windows().OpenOn(kind, 1); }});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Module1::ResetAllState();
        fs::remove(dir_ / "resume.orvl");
        form = StartShownWithABody();
        QWidget* window = c.open(*form);
        ASSERT_NE(window, nullptr);
        QApplication::processEvents();
        // Sent from within the running loop, because QCoreApplication::exit() has no effect before
        // exec(). With the window as context, the key is dropped if the window is destroyed first.
        QTimer::singleShot(0, window, [window] { testsupport::TypeKey(window, Qt::Key_Q, Qt::ControlModifier); });
        const EventLoopEnd end = ExecAtMost(5000);
        EXPECT_FALSE(end.gaveUp) << "the program did not end";
        EXPECT_TRUE(form->ShutDownDone());
        EXPECT_TRUE(fs::exists(dir_ / "resume.orvl"));
        form.reset();
        CloseWindowsLeftOpen();
    }
}

}  // namespace
