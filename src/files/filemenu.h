#pragma once
// The File menu's situation commands, the recent-file list, and the archive
// and autosave copies. The main window connects its menu items to these; they
// reach the window only through the installed SituationProgram.
#include <cstddef>
#include <string>

#include "files/saveresult.h"

namespace files {

// File > Open (Ctrl+O): the open dialog, then the situation chosen. Only a
// loaded situation becomes the current path and enters the recent-file list
// and the application data file.
void OpenMnu_Click();
// File > Save (Ctrl+S): saves under the current path (Save As without one),
// showing the archive name in Label5. A failed save is reported.
void mnuSave_Click();
// File > Save As...: the save dialog, then the save. A saved file becomes the
// current path and the title, and enters the recent-file list.
void SaveasMnu_Click();
// File > Save and Archive (hidden item): Save As for a ".orvl" path, otherwise
// a save in place and, with the archive choice on, an archive copy.
void mnuSaveAndArchive_Click();
// File > Full Restore (hidden, F6) and Restore with current commands (hidden,
// F7): reopen the current path.
void mnuFullResume_Click();
void mnuResumeWithCommands_Click();
// A recent-file entry: path is the path the entry keeps in its data.
void mnuRecent_Click(const std::string& path);

// Moves the current path to the top of the recent-file list ("New", an empty
// path or one that cannot be stored on one line never enters it) and rebuilds
// the menu entries.
void UpdateRecentFiles();

// The name of an archive copy of path at the current simulated time: path
// less its last 4 characters, " ~ ", the file date text and ".orvl".
std::string ArchiveFileName(const std::string& path);
// The name of an autosave copy: path less its last 5 characters, " ~ ", the
// file date text and ".orvl"; empty when the path is too short to cut.
std::string AutosaveFileName(const std::string& path);

// The text less its last n characters (UTF-8 aware); a text of n characters
// or fewer comes back whole. CharCount: its characters.
std::string DropLastChars(const std::string& s, int n);
std::size_t CharCount(const std::string& s);

// The loop's autosave, run once a pass: when autosave is on, below its
// maximum and due, saves a copy of the situation. A failed save is not
// counted; the first failure of a run is told (path and reason), later ones
// are not until a save succeeds. Returns whether a copy was written.
bool AutoSaveService();
// The message for a failed autosave to name, from its save's refusal or
// reason.
std::string AutosaveFailureMessage(const std::string& name, const SaveResult& result);

}  // namespace files
