// The editor's file and colour choices. A cancelled choice changes nothing.
#include <QLineEdit>

#include "autopilot/commandfolder.h"
#include "autopilot/frmAutoPilot.h"
#include "engine/module1.h"
#include "files/filestate.h"
#include "platform/core/resumefile.h"
#include "platform/core/textfile.h"
#include "platform/qt/colordialog.h"
#include "platform/qt/prompts.h"

namespace autopilot {

namespace {

constexpr const char* kFilter = "Orvalon (*.orvl)";

std::string CommandBase() { return CommandBaseFolder(); }

// A situation file chosen from the commands' folder, starting at the open
// situation's name; empty when cancelled.
std::string ChooseSituation(bool save, const char* title, QWidget* parent) {
    platform::FileDialogRequest req;
    req.save = save;
    req.title = title;
    req.filter = kFilter;
    req.directory = CommandBase();
    req.fileName = Module1::Files.isitname;
    return platform::FileDialog(req, parent);
}

}  // namespace

void frmAutoPilot::btnBrowse_Click() {
    const std::string chosen = ChooseSituation(false, "Open", this);
    if (chosen.empty()) return;
    Text7->setText(QString::fromStdString(engine::RelativeBrowsePath(chosen, CommandBase())));
}

void frmAutoPilot::Command4_Click() {
    const std::string chosen = ChooseSituation(true, "Save", this);
    if (chosen.empty()) return;
    Text2->setText(QString::fromStdString(chosen));
}

void frmAutoPilot::Command3_Click() {
    if (const auto c = platform::ChooseColor(Shape1->Color(), this)) Shape1->SetColor(*c);
}

}  // namespace autopilot

namespace autopilot {

namespace {
std::string FolderOf(const std::string& pathIn) {
    const std::string path = platform::NormalizeSeparators(pathIn);
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
}  // namespace

std::string ResumedSituationFolder() {
    const auto& files = Module1::Files;
    if (!files.ResumedFromDir.empty()) return files.ResumedFromDir;
    if (std::string folder = FolderOf(files.ResumedFromName); !folder.empty()) return folder;
    // A tagged resume file records the situation it stands for by name.
    if (std::string folder = FolderOf(Module1::Collisions.IsItNameRead); !folder.empty()) return folder;
    return files.SituationDir;
}

std::string CommandBaseFolder() {
    const auto& files = Module1::Files;
    return platform::IsResumeFile(files.isitname) ? ResumedSituationFolder() : files.SituationDir;
}

}  // namespace autopilot
