// Start-up and shut-down of the program.
#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QTimer>

#include <exception>
#include <filesystem>

#include "engine/module1.h"
#include "files/filestate.h"
#include "mainwindow/DrawingArea.h"
#include "mainwindow/Form1.h"
#include "platform/core/looplibrary.h"
#include "platform/core/progfolder.h"
#include "platform/core/textfile.h"
#include "platform/qt/events.h"
#include "platform/qt/prompts.h"

namespace {

// Runs one start-up step; a step that fails is noted and the next one runs.
// A step reports an expected failure through its text result; anything it
// throws is unexpected and noted the same way.
template <class F>
void RunStep(std::vector<std::string>& failures, const std::string& what, F&& step) {
    try {
        const std::string problem = step();
        if (!problem.empty()) failures.push_back(problem);
    } catch (const std::exception& e) {
        failures.push_back(what + ": " + e.what());
    } catch (...) {
        failures.push_back(what + " failed.");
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

std::string Form1::ResumeFilePath() { return platform::ProgramFolder() + "/resume.orvl"; }

std::string Form1::SituationPathFromCommandLine(const std::string& commandLine, const std::string& startFolder,
                                                const std::string& programFolder) {
    std::string cleaned;
    for (char c : commandLine) {
        if (c != '"') cleaned += c;
    }
    cleaned = Trimmed(cleaned);
    if (cleaned.empty()) return programFolder + "/resume.orvl";
    std::filesystem::path p(cleaned);
    if (p.is_relative() && !startFolder.empty()) p = std::filesystem::path(startFolder) / p;
    return p.lexically_normal().generic_string();
}

void Form1::Form_Load() {
    auto& v = Module1::View;
    auto& loop = Module1::Loop;
    std::vector<std::string> failures;

    // Constants of the engine and the pointer.
    v.BetaMenuShown = true;
    loop.DoEventsInterval = 50;
    v.PointerArrowLength = 100;
    v.PointerHeadAngle = 94.2477796076937 / 180;
    v.PointerHeadLength = 25;
    // The help file needs no registration on this platform.

    RunStep(failures, "Looking for the loop library", [&] {
        loop.UseLoopLibrary =
            platform::FileExists(platform::LoopLibraryPath());
        return std::string();
    });
    // Screen-saver mode's "/c" start only shows its settings, and the program
    // ends when that window closes.
    if (Module1::Files.ScreenSaverMode && Trimmed(commandLine_).rfind("/c", 0) == 0) {
        hide();
        windows.frmScreenSaverSettings.Show();
        return;
    }
    mclsStyle.SetClient(this);
    RunStep(failures, "Making the program folder current", [&] {
        const std::string& folder = platform::ProgramFolder();
        if (!platform::SetCurrentDirectory(folder)) {
            return "The program folder " + folder + " could not be made the current folder.";
        }
        return std::string();
    });
    RunStep(failures, "Reading the application data", [&] {
        if (loadAppData) loadAppData();
        return std::string();
    });
    RunStep(failures, "Setting the view defaults", [&] {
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
    RunStep(failures, "Measuring the screen", [&] {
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
    windows.RefBox1.Unload();
    windows.RefBox2.Unload();
    RunStep(failures, "Drawing the first picture", [&] {
        plot();
        return std::string();
    });

    startupPath_ = SituationPathFromCommandLine(commandLine_, startFolder_, platform::ProgramFolder());
    show();
    RunStep(failures, "Opening " + startupPath_, [&] {
        if (openSituation) {
            openSituation(startupPath_);
        } else if (!platform::FileExists(startupPath_)) {
            platform::MsgBox(startupPath_ + " not found", "Orvalon", platform::MsgButtons::Ok, this);
        }
        return std::string();
    });
    // A reopened resume file names the user's own situation as the current one.
    const std::string& current = Module1::Files.isitname;
    SetMainTitle("Orvalon -- " + (current.empty() || current == "New" ? startupPath_ : current));

    if (!failures.empty()) {
        std::string text = "Orvalon could not complete its start-up:";
        for (const std::string& f : failures) text += "\n" + f;
        platform::MsgBox(text, "Orvalon", platform::MsgButtons::Ok, this);
    }
}

void Form1::LoadResumeFile() {
    const std::string path = ResumeFilePath();
    if (openSituation) {
        openSituation(path);
    } else if (!platform::FileExists(path)) {
        platform::MsgBox(path + " not found", "Orvalon", platform::MsgButtons::Ok, this);
    }
}

void Form1::Form_QueryUnload() {
    if (shutDownDone_) return;
    shutDownDone_ = true;
    // The resume file and the closing of the other windows must happen
    // whatever fails on the way.
    try {
        if (saveSituation) saveSituation(ResumeFilePath());
    } catch (...) {
    }
    try {
        mnuHideAll_Click();
    } catch (...) {
    }
    // A run of passes in progress ends after its current pass, so the
    // program does not keep computing behind a closed window.
    Module1::Loop.Paused = true;
    Timer1->stop();
}

void Form1::closeEvent(QCloseEvent* e) {
    Form_QueryUnload();
    e->accept();
    QCoreApplication::quit();
}
