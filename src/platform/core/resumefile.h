#pragma once
// The program's own resume file: "resume.orvl" in the program folder, which
// every exit writes and a start without a file reopens. It alone stands in
// for another situation (the one it records); a file of the same name in
// another folder, or of a name that merely ends the same way, is an
// ordinary situation.
#include <string>

namespace platform {

inline constexpr const char* kResumeFileName = "resume.orvl";

std::string ResumeFilePath();

// Whether path names the program's own resume file: both paths made
// absolute (a relative one counts from the current folder), "." and ".."
// steps taken and links resolved, then compared whole.
bool IsResumeFile(const std::string& path);

}  // namespace platform
