// Opening and saving a situation file: the file itself, the questions and the
// messages, the current folder and the situation's names.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/module1.h"
#include "files/filestate.h"
#include "files/loadreport.h"
#include "files/positional.h"
#include "files/situation.h"
#include "files/program.h"
#include "files/saveresult.h"
#include "files/tagged.h"
#include "platform/core/resumefile.h"
#include "platform/core/safeopen.h"
#include "platform/core/textfile.h"
#include "platform/qt/prompts.h"

namespace files {

namespace {

// The path made absolute against the current folder.
std::string FullPath(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    std::string full;
    std::string base = platform::CurrentDirectory();
    if (base.empty() || base.back() != '/') base += '/';
    if (!Module1::CombinePath(base, path, full)) full = base + path;
    return full;
}

void Tell(const std::string& text) {
    if (Module1::Files.ScreenSaverMode) return;
    Program().MakeMainWindowVisible();
    platform::MsgBox(text, "Orvalon", platform::MsgButtons::Ok, Program().DialogParent());
}

// What an open brings up. An autopilot list may open the same files again
// and again: each kind of its messages is said once for the situation, and
// a repeat only noted.
void TellOpening(Module1::OpenedBy by, ListMessage kind, const std::string& text) {
    if (by == Module1::OpenedBy::AutopilotList && !MarkToldForSituation(kind)) return;
    Tell(text);
}

ListMessage RefusalKind(Module1::OpenResult result) {
    switch (result) {
        case Module1::OpenResult::NotFound: return ListMessage::OpenNotFound;
        case Module1::OpenResult::NotRecognised: return ListMessage::OpenNotRecognised;
        default: return ListMessage::OpenUnreadable;
    }
}

Module1::OpenResult Refuse(Module1::OpenedBy by, Module1::OpenResult result, const std::string& text) {
    TellOpening(by, RefusalKind(result), text);
    Module1::Files.FileLoadOk = false;
    return result;
}

// Reads the whole file in one piece; false when it cannot be read, is no
// regular file or is larger than any situation. why then holds the message
// to show.
bool ReadWhole(const std::string& path, std::string& out, std::string& why) {
    const platform::ReadOutcome r = platform::ReadRegular(path, kMaxSituationFileBytes, out);
    if (r) return true;
    // A refusal for what stands there or its size says so; any other
    // failure gets the one message for an unreadable situation.
    const bool told = r.refusal == platform::OpenRefusal::NotRegular || r.refusal == platform::OpenRefusal::TooLarge;
    why = told ? r.message : path + " could not be read";
    return false;
}

// The situation's folder becomes the current folder and SituationDir, its
// file name SituationFile.
void TakeNames(const std::string& folder, const std::string& name) {
    Module1::Files.SituationDir = folder;
    Module1::Files.SituationFile = name;
    platform::SetCurrentDirectory(folder);
}

}  // namespace

std::string ResumedSituation(const std::string& openedPath) {
    if (!platform::IsResumeFile(openedPath)) return {};
    const std::string own = platform::NormalizeSeparators(Module1::Collisions.IsItNameRead);
    if (own.empty() || own == "New" || own[0] != '/') return {};
    std::string ownName;
    if (!Module1::GetFileNamePart(own, ownName) || ownName.empty() || platform::IsResumeFile(own)) return {};
    if (platform::DirectoryExists(own) || !platform::FileExists(own)) return {};
    return own;
}

std::optional<std::string> GiveOwnerWrite(const std::string& path) {
    std::error_code ec;
    std::filesystem::permissions(path, std::filesystem::perms::owner_write, std::filesystem::perm_options::add, ec);
    if (ec) return ec.message();
    if (!platform::MayWrite(path)) return SystemReason(EACCES);
    return std::nullopt;
}

std::string SystemReason(int error) {
    return error != 0 ? std::generic_category().message(error) : std::string("the system gave no reason");
}

bool IsReadOnlyFile(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    return (st.st_mode & S_IWUSR) == 0 || !platform::MayWrite(path);
}

std::string FullSituationPath(const std::string& path) { return FullPath(platform::NormalizeSeparators(path)); }
bool ReadSituationBytes(const std::string& path, std::string& bytes, std::string& why) {
    return ReadWhole(path, bytes, why);
}
void TellUser(const std::string& text) { Tell(text); }
void TellFailedSave(const std::string& path, const SaveResult& result) { Tell(FailedSaveMessage(path, result)); }

}  // namespace files

namespace Module1 {

OpenResult OpenSituation(const std::string& pathIn, OpenedBy by) {
    using files::Refuse;
    const std::string path = platform::NormalizeSeparators(pathIn);
    const std::string full = files::FullPath(path);
    std::string folder, name;
    if (!GetDirectoryPart(full, folder) || !GetFileNamePart(full, name) || name.empty()) {
        return Refuse(by, OpenResult::NotFound, full + " not found");
    }

    // Read and recognise the file before anything of the current situation
    // is touched.
    if (platform::DirectoryExists(full)) return Refuse(by, OpenResult::Unreadable, full + " could not be read");
    if (!platform::FileExists(full)) return Refuse(by, OpenResult::NotFound, full + " not found");
    std::string bytes, why;
    if (!files::ReadWhole(full, bytes, why)) return Refuse(by, OpenResult::Unreadable, why);
    std::string text = platform::DecodeFileBytes(bytes);
    bytes.clear();
    bytes.shrink_to_fit();
    std::vector<std::string> lines = files::SplitSituationText(text);

    const std::string first = lines.empty() ? std::string() : lines[0];
    files::LoadReport report;
    if (first == files::kPositionalMarker) {
        // The reader checks the whole file first: a damaged one changes
        // nothing.
        lines.clear();
        lines.shrink_to_fit();
        std::optional<files::Situation> read = ReadOldSituation(text, path, files::Program().Capture());
        text.clear();
        text.shrink_to_fit();
        if (!read) return Refuse(by, OpenResult::NotRecognised, full + " is Not a valid Orvalon file");
        Files.DialogFileName = path;
        files::TakeNames(folder, name);
        files::Program().Apply(*read);
    } else {
        text.clear();
        text.shrink_to_fit();
        if (first != files::kTaggedMarker)
            return Refuse(by, OpenResult::NotRecognised, full + " is Not a valid Orvalon file");
        files::TaggedRead read = files::ReadTaggedSituation(lines, files::Program().Capture());
        lines.clear();
        lines.shrink_to_fit();
        // A file whose lines do not line up would be read one line off:
        // nothing of it is taken.
        if (read.report.Refused())
            return Refuse(by, OpenResult::Unreadable, files::LoadRefusalMessage(full, read.report));
        report = std::move(read.report);
        Files.DialogFileName = path;
        files::TakeNames(folder, name);
        files::Program().Apply(read.situation);
    }
    std::string current = full;
    if (const std::string own = files::ResumedSituation(full); !own.empty()) {
        // The resume file only carries the user's situation over a restart:
        // saving, archiving and relative paths go on using the user's file.
        std::string ownFolder, ownName;
        if (GetDirectoryPart(own, ownFolder) && GetFileNamePart(own, ownName)) {
            files::TakeNames(ownFolder, ownName);
            Files.DialogFileName = own;
            Files.ResumedFromName = own;
            current = own;
        }
    }
    files::Program().SetSituationTitle("Orvalon -- " + current);
    Files.isitname = current;
    if (by == OpenedBy::User) Files.AutopilotSaid = {};
    // The message names the file that was read, the resume file included.
    if (!report.Empty())
        files::TellOpening(by, files::ListMessage::OpenDamaged, files::LoadReportMessage(full, report));
    return OpenResult::Loaded;
}

files::SaveResult SaveSituation(const std::string& pathIn) {
    const std::string path = platform::NormalizeSeparators(pathIn);
    auto& program = files::Program();
    files::SaveResult result;
    if (files::IsReadOnlyFile(path)) {
        program.MakeMainWindowVisible();
        if (!Files.ScreenSaverMode) {
            const auto answer = platform::MsgBox(
                path + " is a Read Only file.\nWould you like to change it's attributes so it may be overwritten?",
                "Read Only File", platform::MsgButtons::YesNo, program.DialogParent());
            if (answer != platform::MsgResult::Yes) {
                result.declined = true;
                return result;
            }
            if (const auto why = files::GiveOwnerWrite(path)) {
                result.refusal = path + " was not saved:\nIts attributes could not be changed (" + *why +
                                 ").\nThe file keeps its previous contents.";
            }
        }
    }
    if (result.refusal.empty() && !files::IsReadOnlyFile(path)) {
        std::size_t nonFinite = 0;
        const std::string text = files::WriteTaggedSituation(program.Capture(), &nonFinite);
        if (nonFinite != 0) {
            result.refusal = files::NonFiniteSaveRefusal(path);
        } else {
            // The writer leaves the error of the step that failed.
            errno = 0;
            result.ok = platform::WriteFileAtomic(path, text);
            if (!result.ok) result.reason = files::SystemReason(errno);
        }
    } else if (result.refusal.empty()) {
        result.reason = files::SystemReason(EACCES);
    }

    std::string folder;
    if (GetDirectoryPart(files::FullPath(path), folder) && platform::SetCurrentDirectory(folder)) {
        Files.SituationDir = folder;
    }
    return result;
}

}  // namespace Module1
