#pragma once
// What a save of the situation came to. The callers that report failed saves
// build their messages from it.
#include <string>

namespace files {

struct SaveResult {
    bool ok = false;  // the file was written
    // Nothing was written because the user answered No to changing a
    // read-only file's attributes: no failure to report.
    bool declined = false;
    // Why nothing was written although the file itself could have been: the
    // situation holds a value that would not read back, or a read-only
    // file's attributes could not be changed. The whole message; empty
    // otherwise. The callers show it in place of the plain "could not be
    // saved".
    std::string refusal;
    // Why the file itself could not be written, as the system gave it; empty
    // when it was written, declined or refused.
    std::string reason;

    explicit operator bool() const { return ok; }
};

// The refusal of a save of a situation holding a number that is not finite:
// names the path and, when one can be found, the body.
std::string NonFiniteSaveRefusal(const std::string& path);

// The message for a save to path that wrote nothing: the refusal when there
// is one, else path followed by " could not be saved".
std::string FailedSaveMessage(const std::string& path, const SaveResult& result);

}  // namespace files
