// Start-up and shut-down of the program.
#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QTimer>

#include <exception>
#include <filesystem>

#include "engine/loop.h"
#include "engine/module1.h"
#include "files/filestate.h"
#include "mainwindow/DrawingArea.h"
#include "mainwindow/Form1.h"
#include "platform/qt/windowregistry.h"
#include "platform/core/append.h"
#include "platform/core/errorrecord.h"
#include "platform/core/keptstore.h"
#include "platform/core/looplibrary.h"
#include "platform/core/progfolder.h"
#include "platform/core/resumefile.h"
#include "platform/core/textfile.h"
#include "platform/qt/events.h"
#include "platform/qt/prompts.h"

namespace {

// Runs one start-up step; a step that fails is noted in the failure record
// and the next one runs. A step reports an expected failure through its text
// result; anything it throws is unexpected and noted the same way.
template <class F>
void RunStep(const std::string& what, F&& step) {
    try {
        const std::string problem = step();
        if (!problem.empty()) platform::RecordFailure(platform::FailureKind::StartUp, what, problem);
    } catch (const std::exception& e) {
        platform::RecordFailure(platform::FailureKind::StartUp, what, e.what());
    } catch (...) {
        platform::RecordFailure(platform::FailureKind::StartUp, what, "failed");
    }
}

std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

}  // namespace

void Form1::SetCommandLine(const std::string& text, const std::string& startFolder) {
    commandLine_ = text;
    startFolder_ = startFolder;
}

std::string Form1::SituationPathFromCommandLine(const std::string& commandLine, const std::string& startFolder,
                                                const std::string& programFolder) {
    std::string cleaned;
    for (char c : commandLine) {
        if (c != '"') cleaned += c;
    }
    cleaned = Trimmed(cleaned);
    if (cleaned.empty()) return programFolder + "/" + platform::kResumeFileName;
    std::filesystem::path p(cleaned);
    if (p.is_relative() && !startFolder.empty()) p = std::filesystem::path(startFolder) / p;
    return p.lexically_normal().generic_string();
}

void Form1::Form_Load() {
    auto& v = Module1::View;
    auto& loop = Module1::Loop;
    // No pass runs until start-up is complete, even while a prompt it shows
    // runs an event loop of its own.
    startingUp_ = true;
    const std::size_t recordedBefore = platform::FailureEntryCount();

    // Constants of the engine and the pointer.
    v.BetaMenuShown = true;
    loop.DoEventsInterval = 50;
    v.PointerArrowLength = 100;
    v.PointerHeadAngle = 94.2477796076937 / 180;
    v.PointerHeadLength = 25;
    // The help file needs no registration on this platform.

    RunStep("Looking for the loop library", [&] {
        loop.UseLoopLibrary =
            platform::FileExists(platform::LoopLibraryPath());
        return std::string();
    });
    // Screen-saver mode hides the mouse cursor; its "/c" start only shows its
    // settings, and the program ends when that window closes.
    if (Module1::Files.ScreenSaverMode) Module1::HideMouseCursor();
    if (Module1::Files.ScreenSaverMode && Trimmed(commandLine_).rfind("/c", 0) == 0) {
        hide();
        platform::Windows().Open(platform::Win::frmScreenSaverSettings);
        return;  // no run: startingUp_ stays set
    }
    mclsStyle.SetClient(this);
    RunStep("Making the program folder current", [&] {
        const std::string& folder = platform::ProgramFolder();
        if (!platform::SetCurrentDirectory(folder)) {
            return "The program folder " + folder + " could not be made the current folder.";
        }
        return std::string();
    });
    // What an earlier run could not add to a file before it ended goes in
    // before anything this run appends to it.
    RunStep("Taking up the records an earlier run kept", [] { return platform::ClaimStoredAppends(); });
    RunStep("Reading the application data", [&] {
        if (hooks_.loadAppData) hooks_.loadAppData();
        return std::string();
    });
    RunStep("Setting the view defaults", [&] {
        v.RotatingPeriod = 2000000;
        v.RotateClockwise = true;
        v.MinObjectSize = 2;
        v.ExaggerationFactor = 10;
        v.menus = true;
        v.llabels = false;
        v.pplot = true;
        v.trails = true;
        v.anchor = true;
        loop.Paused = false;
        HScroll1_Change();
        VScroll1_Change();
        platform::UseLocaleDisplayMarks();
        return std::string();
    });
    RunStep("Measuring the screen", [&] {
        QSize s = area_->size();
        if (const QScreen* sc = screen() ? screen() : QGuiApplication::primaryScreen()) s = sc->size();
        v.ScreenWidth = s.width();
        v.ScreenHeight = s.height();
        v.ScreenCenterY = v.ScreenHeight / 2.0;
        v.ScreenCenterX = v.ScreenWidth / 2;
        v.ScalePixel = 6.25e-7 / 256;
        Module1::Clock.timescale = 1;
        v.scre = v.ScreenWidth / v.ScalePixel / 1000;
        PlaceStartupScrollBars();
        loop.Paused = false;
        return std::string();
    });
    platform::Windows().Unload(platform::Win::RefBox1);
    platform::Windows().Unload(platform::Win::RefBox2);
    RunStep("Drawing the first picture", [&] {
        plot();
        return std::string();
    });

    startupPath_ = SituationPathFromCommandLine(commandLine_, startFolder_, platform::ProgramFolder());
    // A message the open brings up is read with this window behind it, so
    // the window already names the file the message is about.
    SetMainTitle("Orvalon -- " + startupPath_);
    show();
    // A missing file, the resume file of a first start included, is reported
    // by the reader and leaves the start-up values and an empty situation.
    RunStep("Opening " + startupPath_, [&] {
        if (hooks_.openSituation) {
            hooks_.openSituation(startupPath_);
        } else if (!platform::FileExists(startupPath_)) {
            platform::MsgBox(startupPath_ + " not found", "Orvalon", platform::MsgButtons::Ok, this);
        }
        return std::string();
    });
    // Closed while the start-up prompt was open: nothing more to do.
    if (shutDownDone_) return;
    // A reopened resume file names the user's own situation as the current one.
    const std::string& current = Module1::Files.isitname;
    SetMainTitle("Orvalon -- " + (current.empty() || current == "New" ? startupPath_ : current));

    // Stored lines that cannot go in now are told once in a run, where the
    // user sees it, with why; each start looks again while they wait.
    if (const auto stored = Module1::Files.ScreenSaverMode ? std::vector<platform::StoredNotice>()
                                                           : platform::StoredAppendsToTell();
        !stored.empty()) {
        platform::MarkStoredAppendsTold(stored);
        platform::MsgBox(platform::StoredAppendsMessage(stored), "Orvalon", platform::MsgButtons::Ok, this);
        if (shutDownDone_) return;
    }
    std::string text;
    for (const platform::FailureEntry& f : platform::RecordedFailuresSince(recordedBefore)) {
        if (f.kind != platform::FailureKind::StartUp && f.kind != platform::FailureKind::Contained) continue;
        text += "\n" + platform::FailureText(f);
    }
    if (!text.empty()) {
        platform::MsgBox("Orvalon could not complete its start-up:" + text, "Orvalon", platform::MsgButtons::Ok,
                         this);
        if (shutDownDone_) return;
    }
    startingUp_ = false;
}

void Form1::Form_QueryUnload() {
    if (shutDownDone_) return;
    shutDownDone_ = true;
    // The resume file and the closing of the other windows must happen
    // whatever fails on the way; a failure is noted.
    auto step = [](const char* what, auto&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            platform::RecordFailure(platform::FailureKind::Shutdown, what, e.what());
        } catch (...) {
            platform::RecordFailure(platform::FailureKind::Shutdown, what, "failed");
        }
    };
    if (Module1::Files.ScreenSaverMode) Module1::ShowMouseCursor();
    step("Writing the resume file", [this] {
        if (hooks_.saveSituation) hooks_.saveSituation(platform::ResumeFilePath());
    });
    // Records kept while another program held their file: added now if it
    // lets go within a moment, stored for the next start otherwise; lines
    // that no folder can keep are lost, and the user is told.
    std::string lost;
    step("Adding the records kept for files in use",
         [&lost] { platform::FlushKeptAppends(platform::kKeptAppendsExitWaitMs, &lost); });
    if (!lost.empty() && !Module1::Files.ScreenSaverMode)
        step("Telling of the lines lost", [this, &lost] { platform::MsgBox(lost, "Orvalon", platform::MsgButtons::Ok, this); });
    step("Closing the windows", [this] { mnuHideAll_Click(); });
    // No further pass and no further slice: the program does not keep
    // computing behind a closed window.
    Module1::Loop.Paused = true;
    Timer1->stop();
    sliceTimer_->stop();
    if (!Module1::Loop.SliceActive) engine::EndRun();
}

// Closing ends the program. quit() leaves every running event loop (a
// prompt's included); when the main loop has not started yet, main() sees
// ShutDownDone() and does not start it.
void Form1::closeEvent(QCloseEvent* e) {
    Form_QueryUnload();
    e->accept();
    QCoreApplication::quit();
}
