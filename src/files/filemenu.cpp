// The File menu's situation commands and the names they build.
#include "files/filemenu.h"

#include <string>

#include "engine/module1.h"
#include "files/appdata.h"
#include "files/filestate.h"
#include "files/saveresult.h"
#include "files/situation.h"
#include "files/program.h"
#include "platform/core/progfolder.h"
#include "platform/core/textfile.h"
#include "platform/qt/prompts.h"

namespace files {

namespace {

constexpr const char* kOpenFilter = "Orvalon (*.orvl);;All Files (*)";
constexpr const char* kSaveFilter = "Orvalon (*.orvl)";

}  // namespace

// The text less its last n characters (UTF-8 aware); nothing is cut from a
// text of n characters or fewer.
std::string DropLastChars(const std::string& s, int n) {
    std::size_t end = s.size();
    for (int k = 0; k < n; ++k) {
        if (end == 0) return s;
        --end;
        while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
    }
    return end == 0 ? s : s.substr(0, end);
}

std::size_t CharCount(const std::string& s) {
    std::size_t count = 0;
    for (const char c : s) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}

namespace {

std::string FileDate() {
    return Module1::FormatDateForFileName(Module1::MakeDateText(Module1::Clock.SecondsElapsed));
}

bool IsNoPath(const std::string& p) { return p.empty() || p == "New"; }

// The file name a file dialog starts on: for the resume file, the situation
// it stands for.
std::string DialogPreset() {
    return Module1::Files.OwnSituationName();
}

std::string AskPath(bool save) {
    platform::FileDialogRequest req;
    req.save = save;
    req.title = save ? "Save As" : "Open";
    req.filter = save ? kSaveFilter : kOpenFilter;
    req.fileName = DialogPreset();
    const std::string chosen = platform::FileDialog(req, Program().DialogParent());
    if (!chosen.empty()) Module1::Files.DialogFileName = chosen;
    return chosen;
}

// A user's save: the file, and a message when it was not written. A save the
// user declined at the read-only question leaves the file alone, which is
// no failure to report; a Yes whose change of attributes failed is one.
bool UserSave(const std::string& path) {
    const SaveResult saved = Module1::SaveSituation(path);
    if (saved) return true;
    if (!saved.declined) TellFailedSave(path, saved);
    return false;
}

// After a situation was loaded or saved under a new path.
void RememberCurrentPath() {
    UpdateRecentFiles();
    Module1::SaveAppData();
}

}  // namespace

std::string ArchiveFileName(const std::string& path) { return DropLastChars(path, 4) + " ~ " + FileDate() + ".orvl"; }

std::string AutosaveFileName(const std::string& path) {
    if (CharCount(path) <= 5) return std::string();
    return DropLastChars(path, 5) + " ~ " + FileDate() + ".orvl";
}

void UpdateRecentFiles() {
    auto& f = Module1::Files;
    const std::string& current = f.isitname;
    if (!IsNoPath(current) && current.find_first_of("\r\n") == std::string::npos) {
        int p = 0;
        for (int i = 1; i <= RecentShown; ++i) {
            if (f.RecentFiles[static_cast<std::size_t>(i)] == current) p = i;
        }
        if (p == 0) p = RecentSlots;
        for (int i = p; i >= 2; --i) {
            f.RecentFiles[static_cast<std::size_t>(i)] = f.RecentFiles[static_cast<std::size_t>(i - 1)];
        }
        f.RecentFiles[1] = current;
    }
    ShowRecentEntries();
}

void OpenMnu_Click() {
    const std::string chosen = AskPath(false);
    if (chosen.empty()) return;
    if (Module1::OpenSituation(chosen) != Module1::OpenResult::Loaded) return;
    Program().TiltChanged();
    RememberCurrentPath();
}

void SaveasMnu_Click() {
    platform::SetCurrentDirectory(platform::ProgramFolder());
    const std::string chosen = AskPath(true);
    if (chosen.empty()) return;
    auto& f = Module1::Files;
    // The file records its own path, so the path is current while it is
    // written; a file that was not written leaves the current path as it was.
    const std::string previous = f.isitname;
    f.isitname = chosen;
    if (!UserSave(chosen)) {
        f.isitname = previous;
        return;
    }
    Program().SetSituationTitle("Orvalon -- " + chosen);
    RememberCurrentPath();
}

void mnuSave_Click() {
    const std::string path = Module1::Files.isitname;
    if (IsNoPath(path)) {
        SaveasMnu_Click();
        return;
    }
    Program().ShowArchiveName(ArchiveFileName(path));
    UserSave(path);
}

void mnuSaveAndArchive_Click() {
    const std::string path = Module1::Files.isitname;
    if (IsNoPath(path) || path.ends_with("orvl")) {
        SaveasMnu_Click();
        return;
    }
    const std::string archive = ArchiveFileName(path);
    Program().ShowArchiveName(archive);
    if (UserSave(path) && Module1::Files.ArchiveOnSave) UserSave(archive);
}

void mnuFullResume_Click() {
    auto& f = Module1::Files;
    if (f.isitname.empty()) return;
    f.ResumeWithCommands = false;
    Module1::OpenSituation(f.isitname);
}

void mnuResumeWithCommands_Click() {
    auto& f = Module1::Files;
    f.ResumeWithCommands = true;
    Module1::OpenSituation(f.isitname);
    // Only this open asked to keep the commands: an open that read no
    // positional file (damaged, missing, another format) must not pass the
    // request on to the next one.
    f.ResumeWithCommands = false;
}

void mnuRecent_Click(const std::string& path) {
    // A path that is gone has been reported by the reader; the entry stays.
    if (Module1::OpenSituation(path) != Module1::OpenResult::Loaded) return;
    Program().TiltChanged();
    RememberCurrentPath();
}

std::string AutosaveFailureMessage(const std::string& name, const SaveResult& result) {
    const std::string why =
        result.refusal.empty() ? name + " could not be written: " + result.reason + "." : result.refusal;
    return "An autosave failed.\n" + why + "\nFurther autosaves that fail are not reported until one succeeds.";
}

bool AutoSaveService() {
    auto& f = Module1::Files;
    const double now = Module1::Clock.SecondsElapsed;
    if (!f.AutoSaveOn || f.AutoSaveCount >= f.AutoSaveMax || !(now > f.AutoSaveNextTime)) return false;
    const std::string name = AutosaveFileName(f.isitname);
    f.AutoSaveNextTime = static_cast<double>(f.AutoSaveInterval) + now;
    // A situation without a file waits for its first save.
    if (IsNoPath(f.isitname) || name.empty()) return false;
    if (const SaveResult saved = Module1::SaveSituation(name); !saved) {
        // One message for a run of failures: on a full disk every autosave
        // would otherwise stop the user again.
        if (!saved.declined && !f.AutoSaveFailureTold) {
            f.AutoSaveFailureTold = true;
            TellUser(AutosaveFailureMessage(name, saved));
        }
        return false;
    }
    f.AutoSaveFailureTold = false;
    ++f.AutoSaveCount;
    return true;
}

}  // namespace files
