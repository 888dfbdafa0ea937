#include "app/autopilot_host.h"

#include <QLabel>

#include <utility>

#include "autopilot/captionseam.h"
#include "autopilot/commandfolder.h"
#include "autopilot/screenprint.h"
#include "engine/autopilot_bodies.h"
#include "engine/savetarget.h"
#include "files/filestate.h"
#include "files/saveresult.h"
#include "files/situation.h"
#include "instruments/dashboard.h"
#include "instruments/install.h"
#include "instruments/instruments_state.h"
#include "mainwindow/Form1.h"
#include "overlays/frmRotatingPeriod.h"
#include "overlays/captions.h"
#include "platform/core/errorrecord.h"
#include "platform/core/numtext.h"
#include "platform/qt/prompts.h"

std::string MainAutopilotHost::SituationDir() const { return Module1::Files.SituationDir; }

std::string MainAutopilotHost::ResumedFromDir() const { return autopilot::ResumedSituationFolder(); }

std::string MainAutopilotHost::IsItName() const { return Module1::Files.isitname; }

void MainAutopilotHost::SaveSituation(const std::string& path) {
    auto& said = Module1::Files.AutopilotSaid;
    // The user would not let the list change a read-only file, or let it
    // and the change failed: its later saves over such files are skipped
    // without asking again, a list that comes round would ask every time.
    const bool overReadOnly = files::IsReadOnlyFile(path);
    if (said.readOnlyAnswered && overReadOnly) {
        platform::RecordFailure(platform::FailureKind::SkippedStatement, "autopilot",
                                "a save over a read-only file skipped, as the user answered");
        return;
    }
    const files::SaveResult saved = Module1::SaveSituation(path);
    if (saved) return;
    // A file still read-only after the question was answered No, or Yes and
    // its attributes could not be changed.
    if (overReadOnly && files::IsReadOnlyFile(path)) said.readOnlyAnswered = true;
    // A save the user declined at the read-only question is no failure.
    if (saved.declined) return;
    Say(files::ListMessage::SaveFailed, files::FailedSaveMessage(path, saved));
}

void MainAutopilotHost::SaveFailed(const std::string& path, int /*error*/) {
    // A list may name any number of such folders: one message says it, in
    // the words of any failed save.
    Say(files::ListMessage::SaveFailed, files::FailedSaveMessage(path, {}));
}

bool MainAutopilotHost::AllowSaveOutside(const std::string& folder) {
    auto& answers = Module1::Files.AutopilotSaid;
    for (const auto& known : answers.allowed)
        if (known == folder) return true;
    if (answers.declined) {
        Say(files::ListMessage::SavesOutsideSkipped, engine::SaveOutsideSkipped(folder));
        return false;
    }
    // No one is there to answer in screen-saver mode, and a program on its
    // way out asks nothing more.
    if (Module1::Files.ScreenSaverMode || form_.ShutDownDone()) return false;
    // The prompt counts itself open, so no slice of the run starts while it
    // waits.
    const bool allowed = platform::MsgBox(engine::SaveOutsideQuestion(folder), "Orvalon",
                                          platform::MsgButtons::YesNoDefaultNo, &form_) == platform::MsgResult::Yes;
    if (allowed) {
        answers.allowed.push_back(folder);
    } else {
        answers.declined = true;
    }
    return allowed;
}

void MainAutopilotHost::SaveRefused(const std::string& message) { Say(files::ListMessage::SaveRefused, message); }

void MainAutopilotHost::Say(files::ListMessage kind, const std::string& message) {
    // A list that comes round again would say it again and again: a repeat
    // is only noted.
    if (!files::MarkToldForSituation(kind)) return;
    if (Module1::Files.ScreenSaverMode || form_.ShutDownDone()) return;
    platform::MsgBox(message, "Orvalon", platform::MsgButtons::Ok, &form_);
}

bool MainAutopilotHost::OpenSituation(const std::string& path) {
    Module1::Files.FileLoadOk = true;
    // The list reopening its own file, or opening the next one, keeps what
    // the user answered and what the list has told.
    return Module1::OpenSituation(path, Module1::OpenedBy::AutopilotList) == Module1::OpenResult::Loaded;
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
    form_.SetChecked(MenuEntry::mnuRotatingFrame, true);
    overlays::frmRotatingPeriod::FollowCommand();
}

void MainAutopilotHost::AnchorChanged(bool /*anchored*/) {
    // The anchor button reads the view state itself.
    instruments::SyncGraphicsOptions();
    form_.AssembleSystemElements();
}

void MainAutopilotHost::SelectFocusEntry(int body) { instruments::ShowFocusEntry(body); }

void MainAutopilotHost::ExaggerateChanged(bool on) {
    form_.SetChecked(MenuEntry::mnuExaggerateObjectSize, on);
}

void MainAutopilotHost::LabelsOnOff() { form_.LabelsOnOff(); }

void MainAutopilotHost::RefreshObjectLists() { form_.RefreshObjectLists(); }

void MainAutopilotHost::RunCaptionCommand(const std::string& line) {
    auto& seam = autopilot::Captions();
    const engine::MainWindowTwips w = seam.mainWindow ? seam.mainWindow() : engine::MainWindowTwips{};
    const auto r = engine::DecodeCaptionLine(line, w);
    // There are four captions; a command for another changes none of them.
    if (!r || r->CaptionSlot < 1 || r->CaptionSlot > 4 || !seam.apply) return;
    seam.apply(*r);
}

namespace {

// A list may repeat a command that cannot be carried out on every pass, so a
// refusal is noted rather than shown; the record counts its repeats.
void NoteRefusal(const engine::BodiesAdded& added) {
    if (!added.refusal.empty())
        platform::RecordFailure(platform::FailureKind::SkippedStatement, "autopilot", added.refusal);
}

}  // namespace

bool MainAutopilotHost::RunReleaseProbe(const std::string& line) {
    const engine::BodiesAdded added = engine::ReleaseProbe(line);
    NoteRefusal(added);
    form_.LabelNewBodies(added.first, added.created);
    return added.created > 0;
}

bool MainAutopilotHost::RunCreateObjects(const std::string& line) {
    const engine::BodiesAdded added = engine::CreateObjectsFromLine(line);
    NoteRefusal(added);
    if (added.created > 0) form_.ResetObjectLabels();
    return added.created > 0;
}

namespace {

constexpr double kTwipsPerPixel = 15.0;

std::optional<engine::CaptionCommandRecord> ReadCaption(int slot) {
    const overlays::CaptionLabel* c = overlays::labelCaption(slot);
    if (!c) return std::nullopt;
    engine::CaptionCommandRecord r;
    r.CaptionSlot = static_cast<int16_t>(slot);
    r.CaptionFontName = c->FontName();
    r.CaptionBold = c->FontBold();
    r.CaptionItalic = c->FontItalic();
    r.CaptionFontSize = c->FontSize();
    r.CaptionStrikethru = c->FontStrikethru();
    r.CaptionUnderline = c->FontUnderline();
    r.CaptionForeColor = c->ForeColor();
    r.CaptionText = c->Text();
    r.CaptionLeft = platform::ToInt32(platform::RoundHalfEven(c->Left())).value_or(0);
    r.CaptionTop = platform::ToInt32(platform::RoundHalfEven(c->Top())).value_or(0);
    r.CaptionWidth = platform::ToInt32(platform::RoundHalfEven(c->Width() * kTwipsPerPixel)).value_or(0);
    r.CaptionHeight = platform::ToInt32(platform::RoundHalfEven(c->Height() * kTwipsPerPixel)).value_or(0);
    return r;
}

// A Caption command on the main window: captions without text shrink to a
// point, the chosen one comes to the front with the command's look, place
// and size (width and height from twips), and its fractions are taken anew
// so the window's resizing keeps it.
void ApplyCaption(const engine::CaptionCommandRecord& r) {
    overlays::CaptionLabel* c = overlays::labelCaption(r.CaptionSlot);
    if (!c) return;
    for (int k = 1; k <= 4; ++k) {
        overlays::CaptionLabel* other = overlays::labelCaption(k);
        if (other && other->Text().empty()) {
            other->SetWidth(1);
            other->SetHeight(1);
        }
    }
    c->raise();
    c->SetFontName(r.CaptionFontName);
    c->SetFontSize(r.CaptionFontSize);
    c->SetForeColor(platform::ToInt32(r.CaptionForeColor).value_or(0));
    c->SetLeft(r.CaptionLeft);
    c->SetTop(r.CaptionTop);
    c->SetWidth(r.CaptionWidth / kTwipsPerPixel);
    c->SetHeight(r.CaptionHeight / kTwipsPerPixel);
    overlays::RecomputeCaptionFractions(r.CaptionSlot);
    c->SetFontBold(r.CaptionBold);
    c->SetFontItalic(r.CaptionItalic);
    c->SetFontUnderline(r.CaptionUnderline);
    c->SetFontStrikethru(r.CaptionStrikethru);
    c->SetText(r.CaptionText);
}

}  // namespace

void WireCaptions(Form1& form) {
    auto& seam = autopilot::Captions();
    seam.read = ReadCaption;
    seam.apply = ApplyCaption;
    seam.mainWindow = [&form] { return engine::MainWindowTwips{form.WindowWidthTwips(), form.WindowHeightTwips()}; };
    seam.backColor = [&form] { return form.BackgroundColor(); };
}
