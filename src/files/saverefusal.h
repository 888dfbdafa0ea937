#pragma once
// Why the last Module1::SaveSituation wrote nothing although the file itself
// could have been written: the situation holds a value that would not read
// back. The callers that report failed saves show this text in place of the
// plain "could not be saved".
#include <string>

namespace files {

// Empty when the last save was not refused for what the situation holds or
// for a read-only file whose attributes could not be changed.
const std::string& SaveRefusal();
void SetSaveRefusal(std::string text);

// Whether the last save wrote nothing because the user answered No to
// changing a read-only file's attributes: no failure to report.
bool SaveDeclined();
void SetSaveDeclined(bool declined);

// Why the last save's file could not be written, as the system gave it;
// empty when it was written, declined or refused.
const std::string& SaveFailureReason();
void SetSaveFailureReason(std::string reason);

// The refusal of a save of a situation holding a number that is not finite:
// names the path and, when one can be found, the body.
std::string NonFiniteSaveRefusal(const std::string& path);

// The message for a save to path that wrote nothing: the refusal when there
// is one, else path followed by " could not be saved".
std::string FailedSaveMessage(const std::string& path);

}  // namespace files
