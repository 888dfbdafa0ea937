// The window system's close of the main window ends the program whenever
// it comes: while the run is merging bodies, while a message is open, as the
// user answers it, a moment after, while records kept for a file in use are
// tried again, with a dash-board open, or while start-up's message waits.
// The close is sent as the window system sends it, to the main window's own
// window, and each ends the event loop with the end's work done.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/module1.h"
#include "mainwindow/Form1.h"
#include "platform/core/append.h"
#include "platform/core/keptstore.h"
#include "platform/qt/modalbox.h"
#include "platform/qt/prompts.h"
#include "platform/qt/windowregistry.h"
#include "program_fixture.h"

namespace {

namespace fs = std::filesystem;

// Where a close comes, counted from the in-use message that the first
// merges bring.
enum class When {
    BeforeTheRun,        // queued before the pass that merges
    WhileTheBoxIsOpen,
    AsTheBoxIsAnswered,  // in the same step as the answer
    After,               // ms after the answer
};

struct Moment {
    const char* what;
    When when;
    int ms = 0;
    bool letGo = false;  // the other program lets go of the file at the answer
    bool dashboard = false;
};

class MainWindowCloseTest : public ProgramTest {
protected:
    void TearDown() override {
        if (held_ >= 0) ::close(held_);
        held_ = -1;
        form.reset();
        platform::DropKeptAppends();
        ProgramTest::TearDown();
    }

    // The close as the window system sends it: to the main window's own
    // window, through the event queue.
    void CloseFromTheWindowSystem() {
        if (QWindow* w = form->windowHandle()) QCoreApplication::postEvent(w, new QCloseEvent);
    }

    // Sixty bodies close enough to merge in the first pass, beside a sun, and
    // the collision log held by another program.
    void StartMerging() {
        platform::DropKeptAppends();
        // Lines an earlier case's end stored for the held log would be told
        // of at the start, and no longer as a file in use.
        std::filesystem::remove_all(platform::KeptStoreFolder());
        platform::SetPromptResponder([](const platform::PromptRequest&) { return platform::MsgResult::Ok; });
        form = Start();
        fs::remove(dir_ / "resume.orvl");
        form->mnuNew_Click();
        testsupport::AddBody("Sun", 1.989e30, 1e9, 0, 0);
        for (int k = 0; k < 60; ++k) {
            const int i = testsupport::AddBody("M" + std::to_string(k), 1e20, 0, 1000.0 * (k % 8), 1000.0 * (k / 8));
            Module1::Bodies.objsize[i] = 3000;
        }
        Module1::RefreshObjectLists();
        const fs::path log = dir_ / "collisions.dat";
        std::ofstream(log, std::ios::binary) << "";
        held_ = ::open(log.c_str(), O_RDONLY);
        ASSERT_EQ(::flock(held_, LOCK_EX), 0);
        form->show();
        QApplication::processEvents();
        platform::SetPromptResponder({});  // real boxes from here on
    }

    // The user: meets the first box, which says expected, and sends the
    // close at the moment's time.
    struct User {
        bool boxSeen = false;
        bool closed = false;
        QObject steps;  // the close still to come goes with it
        QTimer timer;
    };
    void CloseAround(User& u, const Moment& m, const QString& expected) {
        const auto close = [this, &u] {
            u.closed = true;
            CloseFromTheWindowSystem();
        };
        QObject::connect(&u.timer, &QTimer::timeout, [this, &u, m, expected, close] {
            QDialog* box = platform::OpenModalBox();
            if (!box || !box->isVisible() || u.boxSeen || !form) return;
            u.boxSeen = true;
            const auto* message = qobject_cast<QMessageBox*>(box);
            EXPECT_TRUE(message && message->text().contains(expected))
                << expected.toStdString() << " in " << (message ? message->text().toStdString() : "no message");
            if (m.when == When::WhileTheBoxIsOpen) return close();
            if (m.letGo) ::flock(held_, LOCK_UN);
            box->accept();
            if (m.when == When::AsTheBoxIsAnswered) return close();
            if (m.when == When::After) QTimer::singleShot(m.ms, &u.steps, close);
        });
        u.timer.start(2);
        if (m.when == When::BeforeTheRun) close();
    }

    std::unique_ptr<Form1> form;
    int held_ = -1;
};

TEST_F(MainWindowCloseTest, EveryCloseOfTheMainWindowEndsTheProgramWhereverTheRunAndItsBoxesAre) {
    const Moment moments[] = {
        {"queued while the first pass merges", When::BeforeTheRun},
        {"while the in-use message is open", When::WhileTheBoxIsOpen},
        {"as the message is answered", When::AsTheBoxIsAnswered},
        {"as the message is answered, the file let go", When::AsTheBoxIsAnswered, 0, true},
        {"just after the answer", When::After, 0},
        {"1 ms after", When::After, 1},
        {"20 ms after", When::After, 20},
        {"120 ms after", When::After, 120},
        {"at the kept records' retry, the file let go", When::After, 250, true},
        {"after two retries, the file let go", When::After, 520, true},
        {"after two retries, the file still held", When::After, 520},
        {"with Graphics Options open", When::After, 50, false, true},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.what);
        Module1::ResetAllState();
        StartMerging();
        if (m.dashboard) platform::Windows().Open(platform::Win::frmGraphicsOptions);

        Module1::Loop.Paused = false;
        form->StartTimer();
        if (m.when == When::BeforeTheRun) QTimer::singleShot(0, form.get(), [&] { form->Timer1_Timer(); });
        User user;
        CloseAround(user, m, "is in use by another program");
        const EventLoopEnd end = ExecAtMost(20000);
        user.timer.stop();
        EXPECT_TRUE(user.closed) << "the close was sent";
        EXPECT_FALSE(end.gaveUp) << "the close did not end the program";
        EXPECT_TRUE(form->ShutDownDone());
        EXPECT_TRUE(fs::exists(dir_ / "resume.orvl"));
        EXPECT_FALSE(Module1::Loop.RunActive);
        EXPECT_EQ(platform::OpenModalBox(), nullptr);
        if (m.when != When::BeforeTheRun) {
            EXPECT_TRUE(user.boxSeen);
        }
        form.reset();
        CloseWindowsLeftOpen();
        ::close(held_);
        held_ = -1;
    }
}

// Start-up tells of the lines an earlier run kept for a file in use, in a
// message shown before the main event loop starts, as main() runs it.
TEST_F(MainWindowCloseTest, ACloseWhileStartUpsMessageWaitsEndsTheProgramOnceItsLoopStarts) {
    const Moment moments[] = {
        {"while the message is open", When::WhileTheBoxIsOpen},
        {"as it is answered", When::AsTheBoxIsAnswered},
        {"just after the answer", When::After, 0},
        {"20 ms after", When::After, 20},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.what);
        // A run that ends with the log still held keeps its lines for the
        // next start.
        Module1::ResetAllState();
        StartMerging();
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            if (QDialog* box = platform::OpenModalBox(); box && box->isVisible()) {
                box->accept();
                form->close();
            }
        });
        answer.start(2);
        Module1::Loop.Paused = false;
        form->StartTimer();
        ASSERT_FALSE(ExecAtMost(20000).gaveUp);
        answer.stop();
        form.reset();
        CloseWindowsLeftOpen();
        platform::DropKeptAppends();  // the process ends

        // The start opens the resume file the run left, and tells of nothing
        // else; its date is put back, so that the end's writing shows.
        Module1::ResetAllState();
        const fs::path resume = dir_ / "resume.orvl";
        const fs::file_time_type yearAgo = fs::file_time_type::clock::now() - std::chrono::hours(24 * 365);
        fs::last_write_time(resume, yearAgo);
        platform::SetPromptResponder({});
        User user;
        CloseAround(user, m, "is in use by another program: the lines Orvalon kept for it are not added yet");
        // As main() starts the program: start-up shows the main window, then
        // its message, before the main event loop runs.
        form = std::make_unique<Form1>();
        WireProgram(*form);
        form->SetCommandLine("", dir_.string());
        form->Form_Load();
        EXPECT_TRUE(user.boxSeen) << "start-up told of the kept lines";
        if (!form->ShutDownDone()) {
            const EventLoopEnd end = ExecAtMost(20000);
            EXPECT_FALSE(end.gaveUp) << "the close did not end the program";
        }
        user.timer.stop();
        EXPECT_TRUE(user.closed);
        EXPECT_TRUE(form->ShutDownDone());
        EXPECT_GT(fs::last_write_time(resume), yearAgo) << "the end wrote the resume file";
        EXPECT_EQ(platform::OpenModalBox(), nullptr);
        form.reset();
        CloseWindowsLeftOpen();
        ::close(held_);
        held_ = -1;
    }
}

}  // namespace
