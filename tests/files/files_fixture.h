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
#include "files/situationhost.h"
#include "files/tagged.h"
#include "platform/core/progfolder.h"
#include "platform/core/textfile.h"
#include "platform/qt/prompts.h"
#include "support/bodies.h"
#include "support/temp_folder.h"

// Keeps boxes and dash-board windows the way the windows would: a box opened
// by the reader shows the names of the bodies it was given in its lists.
struct FakeHost : files::SituationHost {
    std::map<files::BoxKind, std::vector<files::BoxRecord>> boxes;
    std::map<files::BoxKind, std::vector<files::BoxRestore>> restored;
    std::array<files::DashPlacement, files::DashWindowCount> dash{};
    std::vector<std::string> titles;
    std::vector<int> raised;
    std::array<std::string, 4> recent{};
    int recentRebuilds = 0;
    std::string archiveLabel;
    int resets = 0, prepares = 0, finishes = 0, tilts = 0, shownMain = 0;
    std::optional<std::array<double, 3>> floating;
    int lastFocus = -1;

    files::WindowSettings& Window() { return window_; }
    files::Captions& CaptionsRef() { return captions_; }

    std::vector<files::BoxRecord> OpenBoxes(files::BoxKind k) override { return boxes[k]; }
    std::array<files::DashPlacement, files::DashWindowCount> DashWindows() override { return dash; }
    void MakeMainWindowVisible() override { ++shownMain; }
    void ResetForOpen() override { ++resets; }
    void PrepareTaggedLoad() override {
        ++prepares;
        boxes.clear();
        restored.clear();
        dash = {};
    }
    void OpenBox(files::BoxKind k, int slot, const files::BoxRestore& r) override {
        EXPECT_EQ(slot, static_cast<int>(boxes[k].size()) + 1);
        restored[k].push_back(r);
        files::BoxRecord b;
        b.Left = r.Left.value_or(0);
        b.Top = r.Top.value_or(0);
        b.A = r.A.value_or(1);
        b.B = r.B.value_or(1);
        const auto& names = Module1::Bodies.objname;
        if (k == files::BoxKind::Thrust) {
            b.Text1 = r.Text1;
            b.Text2 = r.Text2;
        } else {
            b.Text1 = names[b.A];
            b.Text2 = (k == files::BoxKind::Orbit && b.B == 0) ? "Reference Object" : names[b.B];
        }
        boxes[k].push_back(b);
    }
    void OpenDashWindow(files::DashWindow w, std::optional<float> top, std::optional<float> left) override {
        auto& d = dash[static_cast<std::size_t>(w)];
        d.Shown = true;
        d.Top = top.value_or(0);
        d.Left = left.value_or(0);
    }
    void FinishTaggedLoad() override { ++finishes; }
    void SetFloatingFocus(double x, double y, double z) override { floating = std::array<double, 3>{x, y, z}; }
    void SetLastFocusObj(int i) override { lastFocus = i; }
    void SetSituationTitle(const std::string& t) override { titles.push_back(t); }
    void RaiseBodyLabel(int i) override { raised.push_back(i); }
    void TiltChanged() override { ++tilts; }
    void ShowArchiveName(const std::string& s) override { archiveLabel = s; }
    void SetRecentEntries(const std::array<std::string, 4>& e) override {
        recent = e;
        ++recentRebuilds;
    }
};

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Module1::ResetAllState();
        dir_ = folder_.Make("files");
        platform::SetCurrentDirectory(dir_.string());
        files::SetSituationHost(&host);
        platform::SetPromptResponder([this](const platform::PromptRequest& r) {
            prompts.push_back(r);
            if (answers.empty()) return r.buttons == platform::MsgButtons::YesNo ? platform::MsgResult::No
                                                                                 : platform::MsgResult::Ok;
            const auto a = answers.front();
            answers.pop_front();
            return a;
        });
        platform::SetFileDialogResponder([this](const platform::FileDialogRequest& r) {
            dialogs.push_back(r);
            if (chosen.empty()) return std::string();
            const std::string c = chosen.front();
            chosen.pop_front();
            return c;
        });
    }
    void TearDown() override {
        platform::SetPromptResponder({});
        platform::SetFileDialogResponder({});
        files::SetSituationHost(nullptr);
        files::SetOldSituationReader({});
        platform::SetCurrentDirectory(std::filesystem::temp_directory_path().string());
    }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    static std::string ReadAll(const std::string& path) {
        std::string bytes;
        platform::ReadFileBytes(path, bytes);
        return bytes;
    }
    static void WriteAll(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::vector<std::string> FileLines(const std::string& path) {
        return files::SplitSituationText(ReadAll(path));
    }
    static std::string Join(const std::vector<std::string>& lines, const char* eol = "\r\n") {
        std::string s;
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
        ADD_FAILURE() << "no " << tag;
        return lines.size();
    }

    TempProgramFolder folder_;
    std::filesystem::path dir_;
    FakeHost host;
    std::vector<platform::PromptRequest> prompts;
    std::deque<platform::MsgResult> answers;
    std::vector<platform::FileDialogRequest> dialogs;
    std::deque<std::string> chosen;
};
