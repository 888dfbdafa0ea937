#include "app/autopilot_host.h"

#include <QAction>
#include <QLabel>

#include "app/situation_host.h"
#include "autopilot/screenprint.h"
#include "files/filestate.h"
#include "files/saverefusal.h"
#include "files/situation.h"
#include "files/situationhost.h"
#include "instruments/dashboard.h"
#include "instruments/install.h"
#include "instruments/instruments_state.h"
#include "mainwindow/Form1.h"
#include "platform/qt/prompts.h"

namespace {

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

std::string MainAutopilotHost::SituationDir() const { return Module1::Files.SituationDir; }

std::string MainAutopilotHost::ResumedFromDir() const {
    if (!Module1::Files.ResumedFromDir.empty()) return Module1::Files.ResumedFromDir;
    const std::string folder = FolderOf(Module1::Files.ResumedFromName);
    return folder.empty() ? Module1::Files.SituationDir : folder;
}

std::string MainAutopilotHost::IsItName() const { return Module1::Files.isitname; }

void MainAutopilotHost::SaveSituation(const std::string& path) {
    // A save the user declined at the read-only question is no failure.
    const bool wasReadOnly = files::IsReadOnlyFile(path);
    if (Module1::SaveSituation(path) || (wasReadOnly && files::IsReadOnlyFile(path))) return;
    if (!Module1::Files.ScreenSaverMode)
        platform::MsgBox(files::FailedSaveMessage(path), "Orvalon", platform::MsgButtons::Ok, &form_);
}

void MainAutopilotHost::Tell(const std::string& message) {
    if (!Module1::Files.ScreenSaverMode) platform::MsgBox(message, "Orvalon", platform::MsgButtons::Ok, &form_);
}

bool MainAutopilotHost::OpenSituation(const std::string& path) {
    Module1::Files.FileLoadOk = true;
    return Module1::OpenSituation(path) == Module1::OpenResult::Loaded;
}

void MainAutopilotHost::TogglePause() { form_.TogglePause(); }

void MainAutopilotHost::ClearDrawingArea() { form_.ClearDrawingArea(); }

void MainAutopilotHost::ResetScreenPositions() { form_.ResetScreenPositions(); }

void MainAutopilotHost::ScreenPrint() { autopilot::ScreenPrint(form_); }

void MainAutopilotHost::SetScreenScaleLabel(const std::string& text) {
    if (!Module1::Instruments.ScreenScaleShown) return;
    if (instruments::frmScreenScale* w = instruments::ScreenScaleWindow(false))
        w->Label1->setText(QString::fromStdString(text));
}

void MainAutopilotHost::ZoomIn() { form_.Command1_Click(); }

void MainAutopilotHost::ZoomOut() { form_.Command2_Click(); }

void MainAutopilotHost::RotatingFrameOn() {
    if (form_.mnuRotatingFrame) form_.mnuRotatingFrame->setChecked(true);
}

void MainAutopilotHost::AnchorChanged(bool /*anchored*/) {
    // The anchor button reads the view state itself.
    instruments::SyncGraphicsOptions();
    form_.AssembleSystemElements();
}

void MainAutopilotHost::FloatingPointSet(double x, double y) {
    if (auto* situation = dynamic_cast<MainSituationHost*>(&files::Host())) {
        situation->FloatX = x;
        situation->FloatY = y;
    }
}

void MainAutopilotHost::SelectFocusEntry(int body) { instruments::ShowFocusEntry(body); }

void MainAutopilotHost::ExaggerateChanged(bool on) {
    if (form_.mnuExaggerateObjectSize) form_.mnuExaggerateObjectSize->setChecked(on);
}

void MainAutopilotHost::LabelsOnOff() { form_.LabelsOnOff(); }

void MainAutopilotHost::RefreshObjectLists() { form_.RefreshObjectLists(); }
