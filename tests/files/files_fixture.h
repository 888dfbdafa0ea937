#pragma once
// A fresh situation for every test: engine and file state reset, a temporary
// program folder that is also the current folder, prompts and file dialogs
// answered by the test, and a host that stands in for the windows.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/module1.h"
#include "files/filestate.h"
#include "files/situation.h"
#include "files/program.h"
#include "files/situation_state.h"
#include "files/tagged.h"
#include "platform/core/progfolder.h"
#include "platform/core/textfile.h"
#include "platform/qt/prompts.h"
#include "support/bodies.h"
#include "support/temp_folder.h"

// Stands in for the running program: the module state through the files' own
// steps, and main window settings, captions, boxes and dash-board windows kept
// here the way the windows would keep them (a box opened from a situation
// shows the names of the bodies it was given in its lists).
struct FakeProgram : files::SituationProgram {
    files::MainWindow window{{0, 0.0f, 0.0f, 0.0f, 0.0f}, 0, 0, -10000, true, false};
    files::ScaleBar bar;
    files::PointerLabel pointer;
    files::Captions captions;
    // A kind with no entry here has no boxes open.
    std::map<files::BoxKind, std::vector<files::Box>> boxes;
    std::array<files::DashPlacement, files::DashWindowCount> dash{};
    // The situations applied, the last one last.
    std::vector<files::Situation> applied;
    // Titles are appended, so the last element is the one showing and an empty list means none was
    // set.
    std::vector<std::string> titles;
    std::vector<int> raised;
    std::array<std::string, 4> recent{};
    // Counts calls, which tells a rebuild with unchanged entries from no rebuild at all.
    int recentRebuilds = 0;
    std::string archiveLabel;
    int tilts = 0, shownMain = 0;
    std::vector<bool> fullScreen;

    files::Situation Capture() override {
        files::Situation s;
        files::CaptureState(s);
        s.main = window;
        s.scaleBar = bar;
        s.pointer = pointer;
        s.captions = captions;
        for (const auto& [kind, list] : boxes) s.BoxesOf(kind) = list;
        // A hidden window is captured as a default placement, so its former position does not
        // reach the situation.
        for (std::size_t k = 0; k < dash.size(); ++k) s.dash[k] = dash[k].Shown ? dash[k] : files::DashPlacement{};
        return s;
    }
    void Apply(const files::Situation& s) override {
        applied.push_back(s);
        files::WindowlessApply(s);
        if (s.captionText) captions[0].Text = *s.captionText;
        // Other formats stop here and leave boxes, dash windows, settings and captions 1 and up as
        // they were.
        if (s.format != files::SituationFormat::Tagged) return;
        // The boxes of the opened situation replace the present ones; they are not added to them.
        boxes.clear();
        for (const files::BoxKind k : {files::BoxKind::Distance, files::BoxKind::Orbit, files::BoxKind::Thrust}) {
            for (const files::Box& r : s.BoxesOf(k)) {
                files::Box b = r;
                // Missing values get defaults here, position 0 and body 1, so A and B hold a value
                // before they are used as indexes below.
                b.Left = r.Left.value_or(0);
                b.Top = r.Top.value_or(0);
                b.A = r.A.value_or(1);
                b.B = r.B.value_or(1);
                const auto& names = Module1::Bodies.objname;
                if (k != files::BoxKind::Thrust) {
                    b.Text1 = names[*b.A];
                    // In an orbit box, body 0 stands for the reference object and has a fixed
                    // label instead of a body name.
                    b.Text2 = (k == files::BoxKind::Orbit && *b.B == 0) ? "Reference Object" : names[*b.B];
                }
                boxes[k].push_back(b);
            }
        }
        for (std::size_t k = 0; k < dash.size(); ++k) {
            const auto& d = s.dash[k];
            // A shown window without coordinates goes to 0, 0, and one not shown loses its old
            // position.
            dash[k] = d.Shown ? files::DashPlacement{true, d.Top.value_or(0), d.Left.value_or(0)} : files::DashPlacement{};
        }
        // Settings and captions are taken over only when the situation says it holds them;
        // otherwise the present ones stay.
        if (s.held.settings) {
            window = s.main;
            bar = s.scaleBar;
            pointer = s.pointer;
        }
        if (s.held.captions) captions = s.captions;
    }
    // The situation the last open applied.
    const files::Situation& Applied() const { return applied.back(); }

    void MakeMainWindowVisible() override { ++shownMain; }
    void SetSituationTitle(const std::string& t) override { titles.push_back(t); }
    void RaiseBodyLabel(int i) override { raised.push_back(i); }
    void TiltChanged() override { ++tilts; }
    void ShowArchiveName(const std::string& s) override { archiveLabel = s; }
    void SetRecentEntries(const std::array<std::string, 4>& e) override {
        recent = e;
        ++recentRebuilds;
    }
    void SetFullScreen(bool on) override { fullScreen.push_back(on); }
};

class FilesTest : public ::testing::Test {
protected:
    // State is reset before the host is registered, and the folder is made before it becomes the
    // current one.
    void SetUp() override {
        Module1::ResetAllState();
        dir_ = folder_.Make("files");
        platform::SetCurrentDirectory(dir_.string());
        files::SetSituationProgram(&host);
        platform::SetPromptResponder([this](const platform::PromptRequest& r) {
            prompts.push_back(r);
            // With no answer queued, a yes/no question gets No and anything else gets Ok. An
            // unexpected prompt therefore does not block the test, but it is still recorded.
            if (answers.empty()) return r.buttons == platform::MsgButtons::YesNo ? platform::MsgResult::No
                                                                                 : platform::MsgResult::Ok;
            const auto a = answers.front();
            answers.pop_front();
            return a;
        });
        platform::SetFileDialogResponder([this](const platform::FileDialogRequest& r) {
            dialogs.push_back(r);
            // An empty string is how a cancelled dialog answers.
            if (chosen.empty()) return std::string();
            const std::string c = chosen.front();
            chosen.pop_front();
            return c;
        });
    }
    // The responders capture this fixture and the program pointer refers to its host, so all three
    // are cleared before the fixture is destroyed.
    void TearDown() override {
        platform::SetPromptResponder({});
        platform::SetFileDialogResponder({});
        files::SetSituationProgram(nullptr);
        // The process leaves the test's folder before the member that made it is destroyed.
        platform::SetCurrentDirectory(std::filesystem::temp_directory_path().string());
    }

    // Only joins the names; nothing is created on disk.
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    static std::string ReadAll(const std::string& path) {
        std::string bytes;
        platform::ReadFileBytes(path, bytes);
        return bytes;
    }
    static void WriteAll(const std::string& path, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes can be read back
        // on the next line. Binary mode keeps line ends as given.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::vector<std::string> FileLines(const std::string& path) {
        // Uses the program's own splitting; the end of the last line adds no empty one, so 31
        // written lines count as 31.
        return files::SplitSituationText(ReadAll(path));
    }
    static std::string Join(const std::vector<std::string>& lines, const char* eol = "\r\n") {
        std::string s;
        // Each line gets the ending, the last one too, to match files compared byte for byte.
        for (const auto& l : lines) s += l + eol;
        return s;
    }

    // Adds a body in per-step units; returns its index.
    static int AddBody(const std::string& name, double mass = 1, double x = 0, double y = 0, double z = 0) {
        return testsupport::AddBody(name, mass, x, y, z);
    }

    // Index of the first line after a tag in a file's lines.
    static std::size_t After(const std::vector<std::string>& lines, const std::string& tag) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i] == tag) return i + 1;
        }
        // The failure is recorded without stopping the test, and the size returned is not a valid
        // index.
        ADD_FAILURE() << "no " << tag;
        return lines.size();
    }

    TempProgramFolder folder_;
    std::filesystem::path dir_;
    FakeProgram host;
    std::vector<platform::PromptRequest> prompts;
    // Answers are used up from the front, one for each prompt, in the order the test queued them.
    std::deque<platform::MsgResult> answers;
    std::vector<platform::FileDialogRequest> dialogs;
    std::deque<std::string> chosen;
};
