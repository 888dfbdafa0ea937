#pragma once
// The key/value situation file and its File commands. The File menu's
// entries "Open Beta", "Save Beta" and "Save As Beta" stay hidden; only
// "Open Beta" runs a command (mnuOpenBeta_Click). The other commands have no
// menu entry.
#include <string>

#include "files/situation.h"

namespace Module1 {

// Reads a key/value file and applies it. A missing, unreadable or damaged
// file changes nothing and is reported (no message in screen-saver mode);
// then FileLoadOk is cleared. isitname and the title are the caller's.
OpenResult OpenBeta(const std::string& path);
// Writes the situation to path in the key/value format, whole, through a
// temporary file: a failure keeps the old file. Opens no window. Returns
// whether the file was written, and if not why; reports nothing itself.
files::SaveResult SaveBeta(const std::string& path);

}  // namespace Module1

namespace files {

// The hidden entry "Open Beta": the open dialog, on the situation the resume
// file stands for when the current file is the resume file. A file that was
// loaded becomes the current path and the title and enters the recent-file
// list and the application data file. Then full screen is left when the last
// positional file asked for a windowed view, and entered otherwise.
void mnuOpenBeta_Click();
// The open dialog, then OpenBeta; a file that was loaded becomes the current
// path and the title and enters the recent-file list.
void OpenBetaFile();
// The save dialog on the current path, then SaveBeta; a written file becomes
// the current path and the title and enters the recent-file list. A failure
// is reported and keeps the current path.
void SaveAsBetaFile();
// OpenBeta and SaveBeta on the file "testfile" in the program folder (a
// failed save is reported).
void TestOpenBeta();
void TestSaveBeta();
// The path of that file.
std::string BetaTestFile();

}  // namespace files
