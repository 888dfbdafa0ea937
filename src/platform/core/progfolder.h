#pragma once
#include <string>

namespace platform {

// The program folder: the executable's folder, or the per-user data folder
// when that is not writable. Always ends without a trailing "/".
// Set once at start-up; tests point it at a temporary folder.
const std::string& ProgramFolder();
void SetProgramFolder(const std::string& dir);
// The per-user data folder, where the program folder falls back to and
// where what the program folder cannot take goes instead (records kept for
// files in use); empty (none) until set.
const std::string& UserDataFolder();
void SetUserDataFolder(const std::string& dir);

// The folder the loop library is loaded from: the executable's folder, where
// the build places it, even when the program folder falls back to the
// per-user data folder. Until set it is the program folder.
std::string LoopLibraryPath();
void SetExecutableFolder(const std::string& dir);
// The executable's folder, where the build places what ships with the
// program (the loop library, the help pages); the program folder until set.
std::string ExecutableFolder();
// The folder of the running executable as the system reports it; "." when it
// cannot be read. Benchmarks and tests find what the build placed beside them
// with it.
std::string RunningExecutableFolder();

// Picks the program folder from the executable's folder, falling back to
// dataDir (created when missing) when no file can be created in the
// executable's folder; when dataDir cannot be created either, the executable's
// folder is kept.
std::string ChooseProgramFolder(const std::string& exeDir, const std::string& dataDir);

}  // namespace platform
