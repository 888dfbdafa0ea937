// The key/value situation file: reading and writing it whole, and the File
// commands that reach it.
#include "files/betafile.h"

#include <string>

#include "engine/finitecheck.h"
#include "engine/module1.h"
#include "files/appdata.h"
#include "files/filemenu.h"
#include "files/filestate.h"
#include "files/keyvalue.h"
#include "files/program.h"
#include "files/saveresult.h"
#include "platform/core/progfolder.h"
#include "platform/core/textfile.h"
#include "platform/qt/prompts.h"

namespace Module1 {

OpenResult OpenBeta(const std::string& pathIn) {
    const std::string full = files::FullSituationPath(pathIn);
    // Every failure leaves through here, before Apply is reached, so the running situation stays
    // as it was and only FileLoadOk changes.
    auto refuse = [](OpenResult result, const std::string& text) {
        files::TellUser(text);
        Files.FileLoadOk = false;
        return result;
    };
    if (platform::DirectoryExists(full)) return refuse(OpenResult::Unreadable, full + " could not be read");
    if (!platform::FileExists(full)) return refuse(OpenResult::NotFound, full + " not found");
    std::string bytes, why;
    if (!files::ReadSituationBytes(full, bytes, why)) return refuse(OpenResult::Unreadable, why);
    // The file is read over a capture of the running situation, and the result is a separate
    // value: the program sees nothing of it until the whole file has been accepted.
    const auto read = files::ReadKeyValueSituation(platform::DecodeFileBytes(bytes), files::Program().Capture());
    if (!read) return refuse(OpenResult::NotRecognised, full + " is Not a valid Orvalon file");
    files::Program().Apply(*read);
    return OpenResult::Loaded;
}

files::SaveResult SaveBeta(const std::string& pathIn) {
    const std::string path = platform::NormalizeSeparators(pathIn);
    files::SaveResult result;
    if (files::IsReadOnlyFile(path)) return result;
    // A body that overflowed would be written as something it is not.
    if (engine::FirstNonFiniteBody() != 0) {
        // The reason travels in the result, because the callers do the reporting through
        // TellFailedSave.
        result.refusal = files::NonFiniteSaveRefusal(path);
        return result;
    }
    result.ok = platform::WriteFileAtomic(path, files::WriteKeyValueSituation(files::Program().Capture()));
    return result;
}

}  // namespace Module1

namespace files {

namespace {

constexpr const char* kFilter = "Orvalon (*.orvl)";

std::string Ask(bool save, const std::string& preset) {
    platform::FileDialogRequest req;
    req.save = save;
    req.title = save ? "Save As Beta" : "Open Beta";
    req.filter = kFilter;
    req.fileName = preset;
    const std::string chosen = platform::FileDialog(req, Program().DialogParent());
    // Remembered as soon as a name is chosen, even if the open or save then fails; OpenBetaFile
    // offers it as the next preset. A cancelled dialog keeps the old name.
    if (!chosen.empty()) Module1::Files.DialogFileName = chosen;
    return chosen;
}

// A file read or written under a new path: it becomes the current one.
void TakePath(const std::string& path) {
    auto& f = Module1::Files;
    f.isitname = FullSituationPath(path);
    f.AutopilotSaid = {};
    Program().SetSituationTitle("Orvalon -- " + f.isitname);
    // The list has to be updated before SaveAppData, which writes the recent entries as they stand
    // at that moment.
    UpdateRecentFiles();
    Module1::SaveAppData();
}

// An empty name means the dialog was cancelled. TakePath runs only after a successful load, so a
// failed one leaves the current path, title and recent list alone.
void OpenChosen(const std::string& chosen) {
    if (chosen.empty()) return;
    if (Module1::OpenBeta(chosen) != Module1::OpenResult::Loaded) return;
    Program().TiltChanged();
    TakePath(chosen);
}

}  // namespace

std::string BetaTestFile() { return platform::ProgramFolder() + "/testfile"; }

void mnuOpenBeta_Click() {
    OpenChosen(Ask(false, Module1::Files.OwnSituationName()));
    // This runs after a cancelled or failed open too, since OpenChosen returns nothing to test.
    Program().SetFullScreen(!Module1::Files.FileWindowedView);
}

void OpenBetaFile() { OpenChosen(Ask(false, Module1::Files.DialogFileName)); }

void SaveAsBetaFile() {
    const std::string chosen = Ask(true, Module1::Files.isitname);
    if (chosen.empty()) return;
    // SaveResult converts to true on success, so the branch is the failure path; returning there
    // keeps the current path from moving to a file that was not written.
    if (const SaveResult saved = Module1::SaveBeta(chosen); !saved) {
        TellFailedSave(chosen, saved);
        return;
    }
    TakePath(chosen);
}

// The result can be dropped because OpenBeta reports its own failures. TakePath is not called, so
// the test file never becomes the current situation's path.
void TestOpenBeta() { Module1::OpenBeta(BetaTestFile()); }

void TestSaveBeta() {
    const std::string path = BetaTestFile();
    // Unlike OpenBeta, SaveBeta shows no message itself, so the failure has to be told here.
    if (const SaveResult saved = Module1::SaveBeta(path); !saved) TellFailedSave(path, saved);
}

}  // namespace files
