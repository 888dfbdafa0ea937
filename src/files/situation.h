#pragma once
// Opening and saving situations, and the application data file, under the
// names the rest of the program uses.
#include <optional>
#include <string>

#include "files/filestate.h"
#include "files/saveresult.h"

namespace Module1 {

enum class OpenResult {
    Loaded,         // a situation was read and replaced the current one
    NotFound,       // no such file (or folder); reported, nothing changed
    NotRecognised,  // not a situation file this version reads; reported, nothing changed
    Unreadable,     // exists but could not be read; reported, nothing changed
};

// Opens the situation file at path (absolute, or relative to the current
// folder) and replaces the running situation by it. Only a recognised file
// changes anything: then isitname becomes its full path, the title shows it,
// and its folder becomes the current folder and SituationDir. Every other
// outcome is reported to the user (no message in screen-saver mode) and
// clears FileLoadOk.
//
// What the user answered to the autopilot's list, and what the list has
// told, belong to what the user opened: an Open the list itself makes keeps
// them, and says what it brings up once for each kind (ListMessage); any
// other Open starts them afresh.
enum class OpenedBy { User, AutopilotList };
OpenResult OpenSituation(const std::string& path, OpenedBy by = OpenedBy::User);

// Writes the whole situation to path in the tagged format, through a
// temporary file, so a failed save leaves the old file as it was. A read-only
// file (no write permission) is first questioned; No writes nothing and
// changes nothing. Afterwards the file's folder becomes the current folder and
// SituationDir. Returns whether the file was written, and if not why.
// Reports nothing itself; a situation that cannot be written truly (a number
// that is not finite), or a read-only file whose attributes could not be
// changed, is not written at all, and the result's refusal says why; it also
// tells a No to the question, and why the file itself could not be written.
files::SaveResult SaveSituation(const std::string& path);

// Brings the name labels of the bodies that others name as their reference
// to the front (label 0 for bodies without one).
void RaiseReferenceLabels();

// The application data file "orvl.dat" in the program folder: the archive
// choice and recent-file entries 1..4. Loading sets the recent-file menu
// entries; a missing or short file leaves what it does not hold. Saving does
// nothing in screen-saver mode and returns whether the file was written.
void LoadAppData();
bool SaveAppData();

}  // namespace Module1

namespace files {

// What the other situation formats share with OpenSituation: the path made
// absolute against the current folder, the whole file read (refused beyond
// kMaxSituationFileBytes), and a message to the user (none in screen-saver
// mode; the main window is made visible first).
std::string FullSituationPath(const std::string& path);
bool ReadSituationBytes(const std::string& path, std::string& bytes, std::string& why);
void TellUser(const std::string& text);
// Tells the user, as above, that the situation could not be saved there.
void TellFailedSave(const std::string& path, const SaveResult& result);

// A file that exists without write permission: its owner's write bit
// cleared (as a read-only attribute would be), or no write access for this
// user.
bool IsReadOnlyFile(const std::string& path);
// Gives the file's owner write permission, as the read-only question offers;
// nothing when the file may then be written, else why not.
std::optional<std::string> GiveOwnerWrite(const std::string& path);
// The system's text for an error number.
std::string SystemReason(int error);

// For the program's own resume file (openedPath, as opened): the situation
// file it was saved from, when that names an existing file of its own (not
// File New, not the resume file); empty for every other file.
std::string ResumedSituation(const std::string& openedPath);

// Files larger than this are refused as unreadable rather than read whole.
inline constexpr unsigned long long kMaxSituationFileBytes = 512ULL * 1024 * 1024;

}  // namespace files
