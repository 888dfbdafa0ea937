#pragma once
// The application data file and the recent-file menu entries.
#include <string>

namespace files {

// "orvl.dat" in the program folder.
std::string AppDataPath();

// Rebuilds the recent-file menu entries 1..4 from Module1::Files.RecentFiles
// (an empty or "rffu" entry shows nothing).
void ShowRecentEntries();

// The archive-on-save choice (the preferences dialog's Yes/No): a change is
// written to the application data file at once. Returns false when that write
// failed.
bool SetArchiveOnSave(bool on);

}  // namespace files
