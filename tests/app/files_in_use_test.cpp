// Files the program appends to in its own folder, held locked by another
// program (anyone who may read them may): the user is told once which file
// is in use, what the program adds is kept meanwhile, and the end of the
// program adds what it kept, or reports what it could not.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bodies/classlibrary.h"
#include "engine/collisions.h"
#include "engine/module1.h"
#include "mainwindow/Form1.h"
#include "platform/core/append.h"
#include "platform/core/errorrecord.h"
#include "platform/core/keptstore.h"
#include "program_fixture.h"
#include "support/file_bytes.h"

namespace {

namespace fs = std::filesystem;

class FilesInUseTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        platform::DropKeptAppends();
        // The record keeps a bounded number of entries; this test reads its own.
        platform::ClearFailures();
        form = Start();
        form->mnuNew_Click();
        messages.clear();
    }
    void TearDown() override {
        for (const int fd : held_) ::close(fd);
        form.reset();
        platform::DropKeptAppends();
        ProgramTest::TearDown();
    }
    // Another program's lock on the file; returns what lets it go.
    int Hold(const fs::path& file) {
        std::ofstream(file, std::ios::binary | std::ios::app) << "";
        const int fd = ::open(file.c_str(), O_RDONLY);
        EXPECT_EQ(::flock(fd, LOCK_EX), 0);
        held_.push_back(fd);
        return fd;
    }
    static void LetGo(int fd) { ::flock(fd, LOCK_UN); }
    // Two bodies that meet: one line of the collision log.
    static void Collide(int k) {
        using Module1::Bodies;
        testsupport::AddBody("A" + std::to_string(k), 1, 0, 0, 0, 0, 0, 0);
        testsupport::AddBody("B" + std::to_string(k), 1, 0, 0, 0, 0, 0, 0);
        Module1::Collisions.CollisionsLogged = 0;
        Module1::Collisions.CollisionA[1] = Bodies.objects;
        Module1::Collisions.CollisionB[1] = Bodies.objects - 1;
        engine::HandleCollisions();
    }
    // The collision log's lines of the pairs from..to, by their names.
    static std::string Lines(int from, int to) {
        std::string names;
        for (int k = from; k <= to; ++k) names += "A" + std::to_string(k) + "\n";
        return names;
    }
    // Each line of the log as the name of its pair's first body (its third
    // or fourth item).
    static std::string LinesOf(const std::string& text) {
        std::string names;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = text.find("\r\n", at);
            if (end == std::string::npos) return names + "(unended)";
            std::vector<std::string> items;
            for (std::size_t from = at; from <= end;) {
                const std::size_t comma = std::min(text.find(", ", from), end);
                items.push_back(text.substr(from, comma - from));
                from = comma + 2;
            }
            std::string name = "?";
            for (std::size_t i = 2; i < std::min<std::size_t>(items.size(), 4); ++i)
                if (items[i].starts_with("A")) name = items[i];
            names += name + "\n";
            at = end + 2;
        }
        return names;
    }
    std::vector<std::string> InUseMessages() const {
        std::vector<std::string> out;
        for (const std::string& m : messages)
            if (m.find("is in use by another program") != std::string::npos) out.push_back(m);
        return out;
    }

    std::unique_ptr<Form1> form;
    std::vector<int> held_;
};

TEST_F(FilesInUseTest, EachFileIsToldOnceAndTheEndAddsWhatWasKept) {
    const fs::path log = dir_ / "collisions.dat";
    const fs::path library = dir_ / "Library";
    Hold(log);
    const int libraryLock = Hold(library);
    for (int k = 1; k <= 3; ++k) Collide(k);
    bodies::ClassRecord r;
    r.name = "comets";
    EXPECT_TRUE(bodies::AppendClassRecord(bodies::ClassLibraryPath(), r)) << "the class is taken";
    EXPECT_TRUE(bodies::AppendClassRecord(bodies::ClassLibraryPath(), r));
    QApplication::processEvents();
    const std::vector<std::string> told = InUseMessages();
    ASSERT_EQ(told.size(), 2u) << "once for each file";
    EXPECT_EQ(told[0].rfind(log.string() + " is in use by another program.", 0), 0u) << told[0];
    EXPECT_EQ(told[1].rfind(library.string() + " is in use by another program.", 0), 0u) << told[1];
    EXPECT_EQ(FileBytes(log), "");
    EXPECT_EQ(FileBytes(library), "");

    // The library is let go, the log is not: closing the program adds the
    // library's records and stores the log's for the next start. The end
    // tells of the log once, saying where its lines now wait (before stores,
    // it said they could not be added), and keeps nothing in memory after.
    LetGo(libraryLock);
    const std::size_t recorded = platform::FailureEntryCount();
    form->close();
    EXPECT_TRUE(form->ShutDownDone());
    EXPECT_EQ(bodies::ReadClassLibrary(bodies::ClassLibraryPath()).size(), 2u);
    EXPECT_EQ(FileBytes(log), "");
    std::vector<std::string> reported;
    for (const platform::FailureEntry& e : platform::RecordedFailuresSince(recorded))
        if (e.kind == platform::FailureKind::Shutdown && e.what.find(log.string()) != std::string::npos)
            reported.push_back(e.what);
    ASSERT_EQ(reported.size(), 1u) << "told once";
    EXPECT_NE(reported[0].find(" wait in " + platform::KeptStoreFolder() + "/"), std::string::npos) << reported[0];
    EXPECT_EQ(platform::KeptAppendBytes(), 0u) << "nothing left kept after the end";
    EXPECT_EQ(LinesOf(platform::KeptAppendText(log.string())), Lines(1, 3));
}

// What the end could not add is told of at each start that cannot add it,
// once, naming the file, why and where its lines wait; they go into the
// file before the lines the next run adds, as soon as the other program
// lets go. A start after that says nothing.
TEST_F(FilesInUseTest, TheNextStartTellsWhatWaitsAndAddsItFirst) {
    const fs::path log = dir_ / "collisions.dat";
    const int lock = Hold(log);
    for (int k = 1; k <= 2; ++k) Collide(k);
    form->close();
    form.reset();
    platform::DropKeptAppends();  // the process ends

    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        if (start > 0) {
            form->close();
            form.reset();
            platform::DropKeptAppends();
        }
        messages.clear();
        form = Start();
        QApplication::processEvents();
        ASSERT_EQ(messages.size(), 1u) << testing::PrintToString(messages);
        EXPECT_EQ(messages[0].rfind(log.string() + " is in use by another program: the lines Orvalon kept", 0), 0u)
            << messages[0];
        EXPECT_NE(messages[0].find("They wait in " + platform::KeptStoreFolder() + "/"), std::string::npos)
            << messages[0];
    }
    // A while of retries, the file still held: nothing more is told.
    for (int k = 0; k < 4; ++k) {
        platform::RetryKeptAppends();
        QApplication::processEvents();
    }
    EXPECT_EQ(messages.size(), 1u) << testing::PrintToString(messages);
    form->mnuNew_Click();
    Collide(3);
    EXPECT_EQ(FileBytes(log), "");
    LetGo(lock);
    QElapsedTimer waited;
    waited.start();
    while (platform::KeptAppendBytes() > 0 && waited.elapsed() < 20000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(LinesOf(FileBytes(log)), Lines(1, 3));

    form->close();
    form.reset();
    platform::DropKeptAppends();
    messages.clear();
    form = Start();
    EXPECT_EQ(messages, std::vector<std::string>{}) << "told once";
}

// The end finds a file in the place of the program folder's store folder:
// the lines wait in the per-user data folder, and the next start tells of
// them there. When the data folder cannot take them either, the end tells
// in a box which file, how many lines are lost, and why.
TEST_F(FilesInUseTest, TheEndKeepsTheLinesElsewhereOrTellsTheyAreLost) {
    const fs::path log = dir_ / "collisions.dat";
    const fs::path data = dir_ / "data";
    std::ofstream(dir_ / platform::kKeptStoreFolderName) << "mine\n";
    platform::SetUserDataFolder(data.string());
    Hold(log);
    Collide(1);
    form->close();
    form.reset();
    platform::DropKeptAppends();  // the process ends
    EXPECT_EQ(messages, std::vector<std::string>{}) << "nothing is lost";
    form = Start();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("They wait in " + (data / platform::kKeptStoreFolderName).string() + "/"),
              std::string::npos)
        << messages[0];

    fs::remove_all(data);
    fs::create_directories(data);
    std::ofstream(data / platform::kKeptStoreFolderName) << "mine\n";
    form->mnuNew_Click();
    Collide(2);
    messages.clear();
    testing::internal::CaptureStderr();
    form->close();
    const std::string errors = testing::internal::GetCapturedStderr();
    platform::SetUserDataFolder("");
    ASSERT_EQ(messages.size(), 1u) << testing::PrintToString(messages);
    EXPECT_EQ(messages[0].rfind("Orvalon could not add these lines to their files, nor keep them", 0), 0u)
        << messages[0];
    EXPECT_NE(messages[0].find("\n1 line(s) for " + log.string() + "\n"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find((data / platform::kKeptStoreFolderName).string() + " is a file, not a folder"),
              std::string::npos)
        << messages[0];
    EXPECT_NE(errors.find("A2"), std::string::npos) << "the lost line on the error output: " << errors;
}

// A store whose file was swapped for a link to another file is refused and
// told of, naming the store and why, whether the swap comes before the
// start or while the start waits to add its lines; the other file gets
// nothing.
TEST_F(FilesInUseTest, AStoreWhoseFileIsNowALinkIsRefusedAndToldOf) {
    const fs::path log = dir_ / "collisions.dat";
    const fs::path other = dir_ / "profile";
    std::ofstream(other, std::ios::binary) << "own\n";
    for (const bool whileWaiting : {false, true}) {
        SCOPED_TRACE(whileWaiting ? "while the start waits" : "before the start");
        fs::remove(log);
        fs::remove(fs::path(log.string() + ".aside"));
        fs::remove_all(platform::KeptStoreFolder());
        const int lock = Hold(log);
        Collide(1);
        form->close();
        form.reset();
        platform::DropKeptAppends();  // the process ends
        const std::string named = fs::canonical(log).string();
        const auto swap = [&] {
            fs::rename(log, log.string() + ".aside");
            fs::create_symlink(other, log);
        };
        if (!whileWaiting) swap();
        messages.clear();
        form = Start();
        if (whileWaiting) {
            swap();
            LetGo(lock);
            QElapsedTimer waited;
            waited.start();
            while (platform::KeptAppendBytes() > 0 && waited.elapsed() < 20000)
                QApplication::processEvents(QEventLoop::AllEvents, 50);
            QApplication::processEvents();
        }
        const std::string refused = "\nare not added: " + named + " is a link.\nThey stay there.";
        const auto it = std::find_if(messages.begin(), messages.end(), [&](const std::string& m) {
            return m.find("The records kept in " + platform::KeptStoreFolder() + "/") != std::string::npos &&
                   m.find(refused) != std::string::npos;
        });
        EXPECT_NE(it, messages.end()) << testing::PrintToString(messages);
        EXPECT_EQ(FileBytes(other), "own\n");
        EXPECT_EQ(LinesOf(FileBytes(log.string() + ".aside")), "") << "nor the file put aside";
        LetGo(lock);
        form->mnuNew_Click();
    }
}

// The program tries the kept records again by itself while it runs: the log
// gets its lines, in order, once the other program lets go, without a
// further collision.
TEST_F(FilesInUseTest, KeptLinesLandWhileTheProgramRuns) {
    const fs::path log = dir_ / "collisions.dat";
    const int lock = Hold(log);
    for (int k = 1; k <= 3; ++k) Collide(k);
    EXPECT_GT(platform::KeptAppendBytes(), 0u);
    LetGo(lock);
    QElapsedTimer waited;
    waited.start();
    while (platform::KeptAppendBytes() > 0 && waited.elapsed() < 20000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    const std::string text = FileBytes(log);
    const std::size_t a1 = text.find("A1"), a2 = text.find("A2"), a3 = text.find("A3");
    ASSERT_NE(a3, std::string::npos) << text;
    EXPECT_LT(a1, a2);
    EXPECT_LT(a2, a3);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
}

}  // namespace
