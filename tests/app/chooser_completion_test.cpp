// Typing into a chooser's name box the name of a file that is there opens
// its completion list; Return there takes the name, which is how most users
// save over a file. The list goes with its chooser: whatever box follows
// (the question whether to replace the file, a message about the file, or
// any later box) answers its keys and its buttons, sent as the window
// system sends them.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "autopilot/frmAutoPilot.h"
#include "files/betafile.h"
#include "files/frmScreenSaverSettings.h"
#include "files/screensaver.h"
#include "platform/qt/modalbox.h"
#include "platform/qt/prompts.h"
#include "platform/qt/windowregistry.h"
#include "program_fixture.h"
#include "support/system_input.h"
#include "support/windows.h"

namespace {

namespace fs = std::filesystem;


void PressKey(QWidget* box, Qt::Key key) { testsupport::TypeKey(box, key); }

// A click on a button of the box, as the mouse gives it to the box's window.
void ClickButton(QMessageBox& box, QMessageBox::StandardButton which) {
    QAbstractButton* button = box.button(which);
    ASSERT_NE(button, nullptr);
    testsupport::ClickOn(*button);
}

enum class Answer { Return, Escape, Yes, No };

const char* Named(Answer a) {
    switch (a) {
        case Answer::Return: return "Return";
        case Answer::Escape: return "Escape";
        case Answer::Yes: return "Yes";
        case Answer::No: return "No";
    }
    return "?";
}

class ChooserCompletionTest : public RealBoxesTest {
protected:
    void SetUp() override {
        RealBoxesTest::SetUp();
        // Screen Saver Settings ends the program when it closes.
        files::SetScreenSaverQuit([] {});
        // A file of each kind the choosers show, its name typed all but its
        // last letters so that the list offers it.
        std::ofstream(dir_ / "existing.orvl") << "not a situation\r\n";
        std::ofstream(dir_ / "existing.xml") << "<old/>\r\n";
        std::ofstream(dir_ / "existing.txt") << "old\r\n";
    }
    void TearDown() override {
        RealBoxesTest::TearDown();
        files::SetScreenSaverQuit({});
    }

    // What the user met, step by step.
    struct Seen {
        bool listOpened = false;   // the completion list came up
        bool chooserTook = false;  // Return in it closed the chooser
        int boxes = 0;             // boxes that followed
        int answered = 0;          // of them, answered by the user's key or click
        bool listLeft = false;     // a popup still open under a following box
    };

    // Opens the chooser with open(), types the name into its name box until
    // the list offers it, presses Return in the list, then answers every box
    // that follows with answer; a box that does not take the answer is
    // ended after a while, and so counted unanswered. When no box follows,
    // one is raised, as any later message would be.
    Seen Run(const std::function<void()>& open, const std::string& typed, Answer answer) {
        Seen seen;
        QObject alive;  // the steps still pending go with it
        QPointer<QMessageBox> current;
        bool pending = false;  // current was answered and has not gone yet
        bool ended = false;    // current was ended by the test, unanswered
        int waited = 0;
        bool raisedOne = false;
        bool returnedAgain = false;
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            if (pending && (!current || !current->isVisible())) {
                pending = false;
                if (!ended) ++seen.answered;
            }
            QDialog* box = platform::OpenModalBox();
            if (auto* chooser = qobject_cast<QFileDialog*>(box)) {
                if (!chooser->isVisible()) return;
                auto* name = chooser->findChild<QLineEdit*>("fileNameEdit");
                ASSERT_NE(name, nullptr);
                if (seen.boxes > 0) {
                    chooser->reject();  // back at the chooser after a No
                    return;
                }
                if (seen.listOpened) {
                    // An open chooser takes the list's Return as the choice
                    // of the name only; Return once more opens it.
                    if (returnedAgain) {
                        chooser->reject();
                        return;
                    }
                    returnedAgain = true;
                    chooser->selectFile(QString::fromStdString(typed));
                    PressKey(chooser, Qt::Key_Return);
                    seen.chooserTook = !chooser->isVisible();
                    return;
                }
                QWidget* list = QApplication::activePopupWidget();
                if (!list) {
                    if (name->text() != QString::fromStdString(typed)) {
                        name->setFocus();
                        name->clear();
                        QTest::keyClicks(name, QString::fromStdString(typed));
                    }
                    if (++waited > 400) chooser->reject();  // the list never came
                    return;
                }
                seen.listOpened = true;
                waited = 0;
                QTest::keyClick(list->windowHandle(), Qt::Key_Return);
                seen.chooserTook = !chooser->isVisible();
                return;
            }
            if (auto* message = qobject_cast<QMessageBox*>(box)) {
                if (!message->isVisible()) return;
                if (message != current) {
                    current = message;
                    pending = true;
                    ended = false;
                    waited = 0;
                    ++seen.boxes;
                    seen.listLeft = seen.listLeft || QApplication::activePopupWidget() != nullptr;
                    const bool yesNo = message->button(QMessageBox::Yes) != nullptr;
                    switch (answer) {
                        case Answer::Return: PressKey(message, Qt::Key_Return); break;
                        case Answer::Escape: PressKey(message, Qt::Key_Escape); break;
                        case Answer::Yes: ClickButton(*message, yesNo ? QMessageBox::Yes : QMessageBox::Ok); break;
                        case Answer::No: ClickButton(*message, yesNo ? QMessageBox::No : QMessageBox::Ok); break;
                    }
                } else if (++waited > 100) {
                    ended = true;  // the answer went nowhere
                    message->reject();
                }
                return;
            }
            // No box followed the chooser: a later one is raised, as any
            // message the program shows afterwards would be.
            if (seen.chooserTook && seen.boxes == 0 && !raisedOne) {
                raisedOne = true;
                QTimer::singleShot(0, &alive, [this] {
                    platform::MsgBox("A later message", "Orvalon", platform::MsgButtons::YesNo, form.get());
                });
                return;
            }
            // A modal window the chooser was opened from goes once the
            // steps are over.
            const bool over = seen.listOpened ? seen.boxes > 0 || !seen.chooserTook : waited > 400;
            if (box && box->isVisible() && over && !pending) box->reject();
        });
        user.start(5);
        QTimer::singleShot(0, &alive, open);
        TestLoop loop;
        QTimer done;
        QObject::connect(&done, &QTimer::timeout, [&] {
            const bool over = seen.listOpened ? seen.boxes > 0 || !seen.chooserTook : waited > 400;
            if (over && !pending && platform::OpenModalBox() == nullptr) loop.End();
        });
        done.start(20);
        const EventLoopEnd end = loop.RunAtMost(20000);
        EXPECT_FALSE(end.gaveUp) << "the steps did not end";
        return seen;
    }
};

TEST_F(ChooserCompletionTest, BoxesAfterReturnInTheCompletionListAnswerTheirKeysAndButtons) {
    const std::string here = dir_.string() + "/";
    struct Case {
        const char* what;
        std::function<void(Form1&)> open;
        std::string typed;
    };
    const Case cases[] = {
        {"Open", [](Form1& f) { f.OpenMnu_Click(); }, here + "existing.orvl"},
        {"Open Beta", [](Form1&) { files::OpenBetaFile(); }, here + "existing.orvl"},
        {"Save As", [](Form1& f) { f.SaveasMnu_Click(); }, here + "existing.orvl"},
        {"Save As Beta", [](Form1&) { files::SaveAsBetaFile(); }, here + "existing.orvl"},
        {"Create Sandbox File", [](Form1& f) { f.mnuSandbox_Click(); }, here + "existing.xml"},
        {"Export Elements", [](Form1& f) { f.ExportElementsText(); }, here + "existing.txt"},
        {"the autopilot's Open",
         [](Form1&) {
             auto* editor = testsupport::Opened<autopilot::frmAutoPilot>(platform::Win::frmAutoPilot);
             editor->btnBrowse_Click();
         },
         here + "existing.orvl"},
        {"the screen saver's start-up file",
         [](Form1&) {
             // A modal window: Browse... is pressed once it is open.
             QTimer::singleShot(0, [] {
                 if (auto* settings = dynamic_cast<frmScreenSaverSettings*>(platform::OpenModalBox()))
                     settings->Command1_Click();
             });
             platform::Windows().Open(platform::Win::frmScreenSaverSettings);
         },
         here + "existing.orvl"},
    };
    for (const Case& c : cases) {
        for (const Answer answer : {Answer::Return, Answer::Escape, Answer::Yes, Answer::No}) {
            SCOPED_TRACE(std::string(c.what) + ", answered by " + Named(answer));
            const Seen seen = Run([&] { c.open(*form); }, c.typed, answer);
            EXPECT_TRUE(seen.listOpened) << "the completion list did not open";
            EXPECT_TRUE(seen.chooserTook) << "Return in the list did not take the name";
            EXPECT_GE(seen.boxes, 1);
            EXPECT_EQ(seen.answered, seen.boxes) << "a box did not take the " << Named(answer);
            EXPECT_FALSE(seen.listLeft) << "the completion list stayed open under the box";
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            CloseWindowsLeftOpen();
            form->show();
            form->activateWindow();
            QApplication::processEvents();
        }
    }
}

}  // namespace
