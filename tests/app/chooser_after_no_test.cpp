// A window that comes back after a box it raised was answered takes the
// keyboard as it did when it first opened. A chooser asked whether to
// replace a file comes back after No: typing opens its completion list, the
// rest of the name reaches the name box through the list, Escape closes the
// list first, and Return takes the name. A window whose own message came
// and went opens a list by keys and chooses from it. Keys, clicks and
// closes are sent as the window system sends them.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "autopilot/frmAutoPilot.h"
#include "bodies/frmCreateMultipleObjects.h"
#include "mainwindow/frmSetTime.h"
#include "platform/qt/modalbox.h"
#include "platform/qt/windowregistry.h"
#include "program_fixture.h"
#include "support/file_bytes.h"
#include "support/system_input.h"
#include "support/windows.h"

// Named, not anonymous: the folder's tests are compiled a few files a unit.
namespace chooser_after_no {

namespace fs = std::filesystem;
using testsupport::TypeKey;
using testsupport::TypeText;

// The ways a user answers a box.
enum class Way { Return, Escape, Accelerator, Click, TitleBarClose };

const char* Named(Way w) {
    switch (w) {
        case Way::Return: return "Return";
        case Way::Escape: return "Escape";
        case Way::Accelerator: return "its accelerator";
        case Way::Click: return "a click";
        case Way::TitleBarClose: return "its title bar's close";
    }
    return "?";
}

// Answers box the way given; button is what a click or its accelerator
// (Alt and key) chooses.
void Answer(QMessageBox& box, Way way, QMessageBox::StandardButton button, Qt::Key key) {
    switch (way) {
        case Way::Return: TypeKey(&box, Qt::Key_Return); break;
        case Way::Escape: TypeKey(&box, Qt::Key_Escape); break;
        case Way::Accelerator: TypeKey(&box, key, Qt::AltModifier); break;
        case Way::Click:
            if (QAbstractButton* b = box.button(button)) testsupport::ClickOn(*b);
            break;
        case Way::TitleBarClose: testsupport::CloseAsTheSystemDoes(box); break;
    }
}

// Ticks of the user's 5 ms timer after which a step that did not happen
// counts as failed, and the steps go on or end without it.
constexpr int kPatience = 400;

class ChooserAfterNoTest : public RealBoxesTest {
protected:
    // What the user met at one showing of the chooser.
    struct Showing {
        bool listOpened = false;    // the completion list came up on the first letter
        bool typedThrough = false;  // the rest of the name reached the name box through the list
        bool escapeClosed = false;  // Escape closed the list, the chooser stayed
        bool returnTook = false;    // Return brought the question
    };
    struct Seen {
        Showing first, again;  // the chooser's first showing, and after No
        int questions = 0;
        bool unanswered = false;  // a question did not take its answer
    };

    // Opens the chooser with open(); at each showing, in the file's folder,
    // types its name letter by letter over the name box's text, Escape once
    // the list is up, the last letter and Return. The first question is
    // answered No the way given, the second Yes.
    Seen Run(const std::function<void()>& open, const std::string& fileName, Way no) {
        Seen seen;
        const QString folder = QString::fromStdString(dir_.string());
        const QString name = QString::fromStdString(fileName);
        QObject alive;
        enum class Step { Start, WaitForList, Returning, Answered } step = Step::Start;
        int ticks = 0, returns = 0;
        QPointer<QMessageBox> question;
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            ++ticks;
            QDialog* box = platform::OpenModalBox();
            Showing& now = seen.questions == 0 ? seen.first : seen.again;
            if (auto* chooser = qobject_cast<QFileDialog*>(box); chooser && chooser->isVisible()) {
                auto* edit = chooser->findChild<QLineEdit*>("fileNameEdit");
                ASSERT_NE(edit, nullptr);
                if (step == Step::Answered) step = Step::Start;  // back after No
                switch (step) {
                    case Step::Start:
                        // The system hands a window the keyboard a moment after it shows.
                        if (QApplication::activeWindow() != chooser && ticks < kPatience) return;
                        if (chooser->directory().absolutePath() != folder) chooser->setDirectory(folder);
                        // The name there is typed over, as a user does.
                        edit->setFocus();
                        edit->selectAll();
                        TypeText(chooser, name.left(1));
                        step = Step::WaitForList;
                        ticks = 0;
                        return;
                    case Step::WaitForList: {
                        if (!QApplication::activePopupWidget()) {
                            // The folder's names load in the background; the
                            // first letter is typed again now and then.
                            if (ticks % 100 == 0) {
                                edit->selectAll();
                                TypeText(chooser, name.left(1));
                            }
                            if (ticks > 4 * kPatience) chooser->reject();
                            return;
                        }
                        now.listOpened = true;
                        TypeText(chooser, name.mid(1, name.size() - 2));
                        now.typedThrough = edit->text() == name.left(name.size() - 1) &&
                                           QApplication::activePopupWidget() != nullptr;
                        TypeKey(chooser, Qt::Key_Escape);
                        now.escapeClosed = !QApplication::activePopupWidget() && chooser->isVisible() &&
                                           edit->text() == name.left(name.size() - 1);
                        TypeText(chooser, name.right(1));
                        TypeKey(chooser, Qt::Key_Return);
                        step = Step::Returning;
                        ticks = 0;
                        returns = 1;
                        return;
                    }
                    case Step::Returning:
                        // Return in the list may only take the name; once more
                        // it is the chooser's.
                        if (ticks % 20 == 0 && returns < 3) {
                            ++returns;
                            TypeKey(chooser, Qt::Key_Return);
                        } else if (ticks > kPatience) {
                            chooser->reject();
                        }
                        return;
                    case Step::Answered: return;
                }
            }
            auto* message = qobject_cast<QMessageBox*>(box);
            if (!message || !message->isVisible()) return;
            if (message != question) {
                question = message;
                now.returnTook = step == Step::Returning;
                ++seen.questions;
                step = Step::Answered;
                ticks = 0;
                if (seen.questions == 1) {
                    Answer(*message, no, QMessageBox::No, Qt::Key_N);
                } else {
                    Answer(*message, Way::Click, QMessageBox::Yes, Qt::Key_Y);
                }
            } else if (ticks > kPatience / 4) {
                seen.unanswered = true;
                message->reject();
            }
        });
        user.start(5);
        QTimer::singleShot(0, &alive, open);
        TestLoop loop;
        QTimer done;
        bool opened = false;
        QObject::connect(&done, &QTimer::timeout, [&] {
            opened = opened || platform::OpenModalBox() != nullptr;
            if (opened && platform::OpenModalBox() == nullptr) loop.End();
        });
        done.start(20);
        const EventLoopEnd end = loop.RunAtMost(30000);
        EXPECT_FALSE(end.gaveUp) << "the steps did not end";
        return seen;
    }

    static void ExpectTakesTheKeyboard(const char* showing, const Showing& s) {
        SCOPED_TRACE(showing);
        EXPECT_TRUE(s.listOpened) << "the completion list did not open";
        EXPECT_TRUE(s.typedThrough) << "the keys typed in the completion list did not reach the name box";
        EXPECT_TRUE(s.escapeClosed) << "Escape did not close the completion list first";
        EXPECT_TRUE(s.returnTook) << "Return did not take the name";
    }
};

TEST_F(ChooserAfterNoTest, TheChooserBackAfterNoTakesEveryKeyUntilYesReplacesTheFile) {
    struct Case {
        const char* what;
        std::function<void(Form1&)> open;
        std::string file;
        // What Yes led to, the file as the chooser left it.
        std::function<bool(const std::string& path, const std::string& bytes)> replaced;
    };
    const auto written = [](const std::string&, const std::string& bytes) { return bytes != "old\r\n"; };
    const Case cases[] = {
        {"Save As", [](Form1& f) { f.SaveasMnu_Click(); }, "existing.orvl", written},
        {"Create Sandbox File", [](Form1& f) { f.mnuSandbox_Click(); }, "existing.xml", written},
        {"the autopilot's Save",
         [](Form1&) { testsupport::Opened<autopilot::frmAutoPilot>(platform::Win::frmAutoPilot)->Command4_Click(); },
         "existing.orvl",
         [](const std::string& path, const std::string&) {
             auto* editor = testsupport::Found<autopilot::frmAutoPilot>(platform::Win::frmAutoPilot);
             return editor->Text2->text().toStdString() == path;
         }},
    };
    for (const Case& c : cases) {
        for (const Way no : {Way::Return, Way::Escape, Way::Accelerator, Way::Click, Way::TitleBarClose}) {
            SCOPED_TRACE(std::string(c.what) + ", No by " + Named(no));
            const fs::path path = dir_ / c.file;
            std::ofstream(path, std::ios::binary | std::ios::trunc) << "old\r\n";
            const Seen seen = Run([&] { c.open(*form); }, c.file, no);
            ExpectTakesTheKeyboard("at its first showing", seen.first);
            ExpectTakesTheKeyboard("back after No", seen.again);
            EXPECT_EQ(seen.questions, 2) << "the question did not come again";
            EXPECT_FALSE(seen.unanswered);
            EXPECT_TRUE(c.replaced(path.string(), FileBytes(path))) << "Yes did not replace the file";
            CloseWindowsLeftOpen();
            form->show();
            form->activateWindow();
            QApplication::processEvents();
        }
    }
}

// A refused number's message answered, the window's list opens with
// Alt+Down and an item is chosen with Down and Return, all by keys.
TEST_F(ChooserAfterNoTest, AWindowWhoseMessageCameAndWentOpensAndChoosesFromItsListByKeys) {
    struct Case {
        const char* what;
        std::function<void()> open;
        std::function<QWidget*()> window;
        std::function<QLineEdit*(QWidget*)> numberBox;
        std::function<QComboBox*(QWidget*)> list;
        std::function<void(QWidget*)> apply;  // the window's button that checks the numbers
    };
    const Case cases[] = {
        {"Set Time", [] { platform::Windows().Open(platform::Win::frmSetTime); },
         [] { return static_cast<QWidget*>(testsupport::Found<frmSetTime>(platform::Win::frmSetTime)); },
         [](QWidget* w) { return static_cast<frmSetTime*>(w)->TextYear; },
         [](QWidget* w) { return static_cast<frmSetTime*>(w)->ComboMonth; },
         [](QWidget* w) { static_cast<frmSetTime*>(w)->Command2_Click(); }},
        {"Create Objects", [] { platform::Windows().Open(platform::Win::frmCreateMultipleObjects); },
         [] { return static_cast<QWidget*>(testsupport::Shown<frmCreateMultipleObjects>()); },
         [](QWidget* w) { return static_cast<frmCreateMultipleObjects*>(w)->Text3; },
         [](QWidget* w) { return static_cast<frmCreateMultipleObjects*>(w)->Combo1; },
         [](QWidget* w) { static_cast<frmCreateMultipleObjects*>(w)->Command1_Click(); }},
    };
    for (const Case& c : cases) {
        for (const Way ok : {Way::Return, Way::Escape, Way::Click, Way::TitleBarClose}) {
            SCOPED_TRACE(std::string(c.what) + ", its message answered by " + Named(ok));
            testsupport::AddBody("Moon", 7.3e22, 1.5e8, 0, 0, 0, 29.0, 0);
            Module1::RefreshObjectLists();
            bool asked = false, listOpened = false, chosen = false;
            int before = -1;
            QPointer<QWidget> window;
            enum class Step { Refuse, Message, Choose, Done } step = Step::Refuse;
            int ticks = 0;
            QTimer user;
            QObject::connect(&user, &QTimer::timeout, [&] {
                ++ticks;
                if (step == Step::Refuse) {
                    window = c.window();
                    if (!window || !window->isVisible()) return;
                    if (QApplication::activeWindow() != window && ticks < kPatience) return;
                    c.numberBox(window)->setText("many");
                    step = Step::Message;
                    ticks = 0;
                    // A box over it, answered at the next steps: run from
                    // the event loop, as the button's click is.
                    QTimer::singleShot(0, window, [&c, window] { c.apply(window); });
                    return;
                }
                if (step == Step::Message) {
                    auto* message = qobject_cast<QMessageBox*>(platform::OpenModalBox());
                    if (!message || !message->isVisible()) return;
                    asked = message->text().contains("please type a number");
                    Answer(*message, ok, QMessageBox::Ok, Qt::Key_O);
                    step = Step::Choose;
                    ticks = 0;
                    return;
                }
                if (step == Step::Choose) {
                    if (!window || (platform::OpenModalBox() != nullptr && platform::OpenModalBox() != window)) {
                        if (ticks > kPatience) step = Step::Done;
                        return;
                    }
                    if (QApplication::activeWindow() != window && ticks < kPatience) return;
                    QComboBox* list = c.list(window);
                    list->setFocus();
                    before = list->currentIndex();
                    TypeKey(window, Qt::Key_Down, Qt::AltModifier);
                    listOpened = list->view()->isVisible();
                    TypeKey(window, before + 1 < list->count() ? Qt::Key_Down : Qt::Key_Up);
                    TypeKey(window, Qt::Key_Return);
                    chosen = !list->view()->isVisible() && list->currentIndex() != before;
                    step = Step::Done;
                    return;
                }
                if (QDialog* box = platform::OpenModalBox()) box->reject();
                if (window) window->close();
            });
            user.start(5);
            c.open();
            TestLoop loop;
            QTimer done;
            QObject::connect(&done, &QTimer::timeout, [&] {
                if (step == Step::Done && !platform::OpenModalBox() && (!window || !window->isVisible())) loop.End();
            });
            done.start(20);
            EXPECT_FALSE(loop.RunAtMost(20000).gaveUp) << "the steps did not end";
            EXPECT_TRUE(asked) << "no message about the number";
            EXPECT_TRUE(listOpened) << "Alt+Down did not open the list";
            EXPECT_TRUE(chosen) << "Down and Return did not choose an item";
            CloseWindowsLeftOpen();
            form->show();
            form->activateWindow();
            QApplication::processEvents();
        }
    }
}

}  // namespace chooser_after_no
