#pragma once
// The rows of platform::Windows() of the windows beside the File menu's
// commands: Win::frmAutoSave, Win::frmDescription and Win::frmScreenSaverSettings
// (shown modal; the program ends when it closes).
namespace files {

void AddWindowRows();

}  // namespace files
