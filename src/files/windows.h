#pragma once
// The rows of platform::Windows() of the windows beside the File menu's
// commands: "frmAutoSave", "frmDescription" and "frmScreenSaverSettings"
// (shown modal; the program ends when it closes).
namespace files {

void AddWindowRows();

}  // namespace files
