// The editor's file and colour choices. A cancelled choice changes nothing.
#include <QLineEdit>

#include "autopilot/frmAutoPilot.h"
#include "files/filestate.h"
#include "platform/qt/colordialog.h"
#include "platform/qt/prompts.h"

namespace autopilot {

namespace {

constexpr const char* kFilter = "Orvalon (*.orvl)";

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The folder relative Open and Save commands start from: the situation's,
// or while the current file is the resume file, the folder of the
// situation it stands for (the resume file's own when it names none).
std::string CommandBase() {
    const auto& files = Module1::Files;
    if (files.isitname.ends_with("resume.orvl")) {
        const std::string resumed = FolderOf(files.ResumedFromName);
        return resumed.empty() ? files.SituationDir : resumed;
    }
    return files.SituationDir;
}

}  // namespace

void frmAutoPilot::btnBrowse_Click() {
    platform::FileDialogRequest req;
    req.title = "Open";
    req.filter = kFilter;
    req.directory = CommandBase();
    req.fileName = Module1::Files.isitname;
    const std::string chosen = platform::FileDialog(req, this);
    if (chosen.empty()) return;
    Text7->setText(QString::fromStdString(engine::RelativeBrowsePath(chosen, CommandBase())));
}

void frmAutoPilot::Command4_Click() {
    platform::FileDialogRequest req;
    req.save = true;
    req.title = "Save";
    req.filter = kFilter;
    req.directory = CommandBase();
    req.fileName = Module1::Files.isitname;
    const std::string chosen = platform::FileDialog(req, this);
    if (chosen.empty()) return;
    Text2->setText(QString::fromStdString(chosen));
}

void frmAutoPilot::Command3_Click() {
    if (const auto c = platform::ChooseColor(Shape1->Color(), this)) Shape1->SetColor(*c);
}

}  // namespace autopilot
