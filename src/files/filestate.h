#pragma once
// Module-level state of the situation files: the current situation's names,
// the recent-file list, the archive and autosave settings. One instance,
// Module1::Files.
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/resumefile.h"

namespace files {

// Recent-file list entries 1..4 are shown in the File menu; entry 5 only
// receives the entry pushed out of place 4.
inline constexpr int RecentShown = 4;
inline constexpr int RecentSlots = 5;

// What a situation's autopilot list may bring up, each kind said once for
// the situation however often the list comes round to it.
enum class ListMessage : std::size_t {
    SaveRefused,          // a save target the autopilot may not write
    SaveFailed,           // a save that failed, its folder missing included
    SavesOutsideSkipped,  // saves outside skipped after the user's No
    OpenNotFound,
    OpenNotRecognised,
    OpenUnreadable,
    OpenDamaged,  // a file loaded with what could not be read left out
    Count
};

// What the user answered to a situation's autopilot list and what it has
// told. The folders outside its own the list was allowed to save in: one No
// stops those questions, and every later save outside is skipped. The
// question about changing a read-only file's attributes is put once: a No,
// or a Yes whose change failed, holds for its later saves over read-only
// files, which are skipped. A save into a folder that is not there fails
// without a question.
struct AutopilotAnswers {
    std::vector<std::string> allowed;
    bool declined = false;
    bool readOnlyAnswered = false;
    std::bitset<static_cast<std::size_t>(ListMessage::Count)> told;
};

// Marks a message of the kind as told by the situation's list; true when it
// had not been told yet, so the list is to say it now. A repeat is noted in
// the failure record, on one entry for each kind that counts them.
bool MarkToldForSituation(ListMessage kind);

struct FileState {
    // Full path of the current situation as last opened or saved; "New" after
    // File New; empty before anything was loaded.
    std::string isitname;
    std::string SituationDir;   // its folder, ending with "/"
    std::string SituationFile;  // its file-name part
    // The situation a resume file stands for; set only by the reader of the
    // older positional format.
    std::string ResumedFromName;
    // Its folder, as that reader found it recorded beside the name.
    std::string ResumedFromDir;
    // The view a positional file asks for: windowed (true) or full screen;
    // "Open Beta" follows it.
    bool FileWindowedView = false;
    // Makes the positional reader read a file's command list alone; nothing
    // sets it.
    bool OldCommandsOnly = false;
    // Cleared when an open loads nothing; the autopilot's Open sets it first.
    bool FileLoadOk = true;
    // Read only by the older positional reader: keep the commands in memory.
    bool ResumeWithCommands = false;
    std::array<std::string, RecentSlots + 1> RecentFiles;  // 1..5; 0 unused
    bool ArchiveOnSave = false;
    // Screen-saver mode: no questions, no messages, no application data file.
    bool ScreenSaverMode = false;

    bool AutoSaveOn = false;
    float AutoSaveInterval = 0;  // simulated seconds between autosaves
    int16_t AutoSaveCount = 0;
    int16_t AutoSaveMax = 0;
    double AutoSaveNextTime = 0;
    // A failed autosave has been told; cleared by the next one that succeeds
    // and when the Auto Save window is confirmed.
    bool AutoSaveFailureTold = false;

    // The file name the next file dialog starts on.
    std::string DialogFileName;

    // What the user answered to the situation's autopilot list and what the
    // list has told; forgotten when the user opens another situation or File
    // New starts one, kept over the Opens the list itself makes.
    AutopilotAnswers AutopilotSaid;

    // The situation's own file: for the resume file, the one it stands for.
    std::string OwnSituationName() const {
        return platform::IsResumeFile(isitname) ? ResumedFromName : isitname;
    }
};

// An entry of the recent-file list that counts as no entry: empty, or the
// filler of the application data file.
inline bool IsEmptyRecentEntry(const std::string& s) { return s.empty() || s.rfind("rffu", 0) == 0; }

}  // namespace files

namespace Module1 {
extern files::FileState Files;
// Puts the file state back to its start-up value.
void ResetFileState();
}  // namespace Module1
