/*
 * Turns the screen saver's settings into lines and back, and keeps the resume copy beside the
 * chosen situation. The writing and reading functions agree only through line order, path first
 * and then the True or False text, so they must change together.
 */
#include "files/screensaver.h"

#include <filesystem>
#include <system_error>

#include "engine/module1.h"
#include "files/fileplugs.h"
#include "platform/core/endprocess.h"
#include "platform/core/numtext.h"
#include "platform/core/progfolder.h"
#include "platform/core/textfile.h"

namespace files {

namespace {

constexpr int FillerLines = 20;

}  // namespace

std::vector<std::string> ScreenSaverIniLines(const ScreenSaverSettings& s) {
    std::vector<std::string> lines{s.path, platform::BoolText(s.always)};
    for (int k = 1; k <= FillerLines; ++k) lines.push_back("rffu" + platform::StrInt(k));
    return lines;
}

bool ReadScreenSaverIniLines(const std::vector<std::string>& lines, ScreenSaverSettings& s) {
    if (lines.empty()) return false;
    s.path = platform::NormalizeSeparators(lines[0]);
    // A missing second line gives false here, not the struct's default of true.
    s.always = lines.size() > 1 && lines[1] == "True";
    return true;
}

std::string ScreenSaverIniPath() { return platform::ProgramFolder() + "/orvlss.ini"; }

bool ReadScreenSaverIni(ScreenSaverSettings& s) {
    std::vector<std::string> lines;
    // s stays untouched unless the file was read and has a first line.
    return platform::ReadTextLines(ScreenSaverIniPath(), lines, 2, platform::kMaxSettingsFileBytes) &&
           ReadScreenSaverIniLines(lines, s);
}

bool WriteScreenSaverIni(const ScreenSaverSettings& s) {
    std::string text;
    for (const std::string& line : ScreenSaverIniLines(s)) text += line + "\r\n";
    return platform::WriteFileAtomic(ScreenSaverIniPath(), text);
}

std::string ScreenSaverResumePath(const std::string& situationPath) {
    std::string folder;
    // The folder is joined without adding a slash, so this fallback needs its own.
    if (!Module1::GetDirectoryPart(situationPath, folder)) folder = "./";
    return folder + "resumess.orvl";
}

bool CopyToScreenSaverResume(const std::string& situationPath) {
    const std::string from = platform::NormalizeSeparators(situationPath);
    const std::string to = ScreenSaverResumePath(from);
    std::error_code ec;
    // Compares the files themselves, not the path texts, so two spellings of one file are not
    // copied onto each other. A missing destination goes on to the copy.
    if (std::filesystem::equivalent(from, to, ec) && !ec) return true;
    return platform::CopyFileTo(from, to);
}

void ScreenSaverQuit() {
    // With a hook installed this function returns to its caller once the hook does.
    if (auto& quit = Plugs.screenSaverQuit) {
        quit();
        return;
    }
    platform::EndProcessNow(0);
}

void SetScreenSaverQuit(std::function<void()> quit) { Plugs.screenSaverQuit = std::move(quit); }

}  // namespace files
