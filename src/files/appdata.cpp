// The application data file "orvl.dat" in the program folder: 31 lines, the
// archive choice, recent-file entries 1..4, two reserved lines and 24 filler
// lines. It is read line by line, so a recent path holding a comma comes back
// whole.
#include <array>
#include <string>
#include <vector>

#include "files/appdata.h"
#include "files/filestate.h"
#include "files/situation.h"
#include "files/program.h"
#include "platform/core/progfolder.h"
#include "platform/core/textfile.h"

namespace files {

std::string AppDataPath() { return platform::ProgramFolder() + "/orvl.dat"; }

void ShowRecentEntries() {
    std::array<std::string, RecentShown> entries;
    for (int i = 1; i <= RecentShown; ++i) {
        const std::string& e = Module1::Files.RecentFiles[static_cast<std::size_t>(i)];
        if (!IsEmptyRecentEntry(e)) entries[static_cast<std::size_t>(i - 1)] = e;
    }
    Program().SetRecentEntries(entries);
}

bool SetArchiveOnSave(bool on) {
    if (Module1::Files.ArchiveOnSave == on) return true;
    Module1::Files.ArchiveOnSave = on;
    return Module1::SaveAppData();
}

}  // namespace files

namespace Module1 {

bool SaveAppData() {
    if (Files.ScreenSaverMode) return false;
    std::string text = Files.ArchiveOnSave ? "True\r\n" : "False\r\n";
    for (int i = 1; i <= files::RecentShown; ++i) {
        text += Files.RecentFiles[static_cast<std::size_t>(i)];
        text += "\r\n";
    }
    text += "\r\n\r\n";
    for (int k = 24; k >= 1; --k) text += "rffu " + std::to_string(k) + "\r\n";
    return platform::WriteFileAtomic(files::AppDataPath(), text);
}

void LoadAppData() {
    std::vector<std::string> lines;
    if (!platform::ReadTextLines(files::AppDataPath(), lines, 7, platform::kMaxSettingsFileBytes)) return;
    if (!lines.empty()) {
        std::string flag = lines[0];
        while (!flag.empty() && flag.back() == ' ') flag.pop_back();
        while (!flag.empty() && flag.front() == ' ') flag.erase(0, 1);
        if (flag == "True" || flag == "\"True\"") Files.ArchiveOnSave = true;
    }
    for (int i = 1; i <= files::RecentShown; ++i) {
        const std::size_t line = static_cast<std::size_t>(i);
        if (line < lines.size()) Files.RecentFiles[line] = lines[line];
    }
    files::ShowRecentEntries();
}

}  // namespace Module1
