#pragma once
// Message prompts and file dialogs. Every prompt goes through here so a test
// can answer it without a display: install a responder and no window opens.
// Without one, each runs as every modal box of the program runs
// (modalbox.h): Ctrl+Q and closing the main window end the program while it
// is open, and the box then answers as its cancel would.
#include <functional>
#include <string>

#include "platform/core/elide.h"

class QDialog;
class QWidget;

namespace platform {

// YesNoDefaultNo: a question a file may bring up again and again. No
// answers Return and Escape.
enum class MsgButtons { Ok, YesNo, OkCancel, RetryCancel, YesNoCancel, YesNoDefaultNo };
enum class MsgResult { Ok, Yes, No, Cancel, Retry };

struct PromptRequest {
    std::string text;
    std::string title;
    MsgButtons buttons = MsgButtons::Ok;
};

using PromptResponder = std::function<MsgResult(const PromptRequest&)>;

// Shows a modal message box (or asks the installed responder) with the text
// elided and shown as plain text.
MsgResult MsgBox(const std::string& text, const std::string& title = "Orvalon",
                 MsgButtons buttons = MsgButtons::Ok, QWidget* parent = nullptr);
// Installs a responder for tests; an empty function restores real prompts.
void SetPromptResponder(PromptResponder r);

struct FileDialogRequest {
    bool save = false;
    std::string title;
    std::string filter;      // Qt filter text, e.g. "Orvalon files (*.orvl)"
    std::string directory;   // starting folder
    std::string fileName;    // preset file name
};
using FileDialogResponder = std::function<std::string(const FileDialogRequest&)>;

// Returns the chosen path, or an empty text when the user cancelled.
std::string FileDialog(const FileDialogRequest& req, QWidget* parent = nullptr);
void SetFileDialogResponder(FileDialogResponder r);

// A window of the program's own that asks something modally. The installed
// responder, when there is one, answers it in place of the user (it may
// click its buttons or close it) and no window opens. Returns the dialog's
// result code.
using ModalResponder = std::function<void(QDialog&)>;
int RunModal(QDialog& dialog);
void SetModalResponder(ModalResponder r);

}  // namespace platform
