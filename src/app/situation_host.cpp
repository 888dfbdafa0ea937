#include "app/situation_host.h"

#include <QScrollBar>

#include "engine/module1.h"
#include "instruments/boxes.h"
#include "instruments/boxrecords.h"
#include "instruments/install.h"
#include "mainwindow/Form1.h"

QWidget* MainSituationHost::DialogParent() { return &form_; }

void MainSituationHost::MakeMainWindowVisible() {
    if (!form_.isVisible()) form_.show();
}

files::WindowSettings MainSituationHost::GetWindowSettings() {
    // Scale bar, pointer label and anything the window does not draw yet keep
    // what the last file said, so they survive a save.
    files::WindowSettings s = window_;
    s.HScroll1 = static_cast<int16_t>(form_.HScroll1->value());
    s.VScroll1 = static_cast<int16_t>(form_.VScroll1->value());
    s.BackColor = form_.BackColor;
    s.WindowState = static_cast<int16_t>(form_.WindowStateCode());
    s.Left = static_cast<float>(form_.WindowLeftTwips());
    s.Top = static_cast<float>(form_.WindowTopTwips());
    s.Width = static_cast<float>(form_.WindowWidthTwips());
    s.Height = static_cast<float>(form_.WindowHeightTwips());
    s.Titlebar = form_.mclsStyle.Titlebar();
    s.ExaggerateChecked = Module1::View.ExaggerateSizes;
    return s;
}

void MainSituationHost::ResetForOpen() {
    form_.labelPointer.Visible = false;
    form_.linePointer.Visible = false;
    form_.linePointerArrow1.Visible = false;
    form_.linePointerArrow2.Visible = false;
    form_.objLabel.UnloadAbove(0);
}

void MainSituationHost::SetWindowSettings(const files::WindowSettings& s) {
    window_ = s;
    form_.BackColor = s.BackColor;
    form_.SetWindowStateCode(s.WindowState);
    if (s.WindowState == 0) form_.SetWindowTwips(s.Left, s.Top, s.Width, s.Height);
    form_.mclsStyle.SetTitlebar(s.Titlebar);
    // Setting a bar to a new value runs its change handler, as a user's move
    // would.
    form_.HScroll1->setValue(s.HScroll1);
    form_.VScroll1->setValue(s.VScroll1);
    if (form_.mnuRotatingFrame) form_.mnuRotatingFrame->setChecked(Module1::View.RotatingFrame);
    if (form_.mnuExaggerateObjectSize) form_.mnuExaggerateObjectSize->setChecked(s.ExaggerateChecked);
    if (form_.mnuTimeForward) form_.mnuTimeForward->setChecked(Module1::Clock.TimeForward);
    if (form_.mnutimebackwards) form_.mnutimebackwards->setChecked(!Module1::Clock.TimeForward);
    form_.ssRoundOff();
}

void MainSituationHost::FinishTaggedLoad() {
    instruments::FinishSituationLoad();
    form_.ShowScreenScale();
    if (!Module1::View.anchor) form_.AssembleSystemElements();
    form_.ResetObjectLabels();
    form_.ClearDrawingArea();
    form_.ResetScreenPositions();
}

void MainSituationHost::SetSituationTitle(const std::string& title) {
    form_.SetMainTitle(title);
    form_.SavedCaption = title;
}

void MainSituationHost::SetFloatingFocus(double x, double y, double z) {
    FloatX = x;
    FloatY = y;
    FloatZ = z;
}

void MainSituationHost::SetLastFocusObj(int index) { LastFocusObj = index; }

void MainSituationHost::TiltChanged() {
    form_.HScroll1_Change();
    form_.VScroll1_Change();
}

void MainSituationHost::SetRecentEntries(const std::array<std::string, 4>& paths) { form_.SetRecentEntries(paths); }

std::vector<files::BoxRecord> MainSituationHost::OpenBoxes(files::BoxKind kind) {
    return instruments::OpenBoxRecords(kind);
}

std::array<files::DashPlacement, files::DashWindowCount> MainSituationHost::DashWindows() {
    return instruments::DashPlacements();
}

void MainSituationHost::PrepareTaggedLoad() {
    for (int k = 1; k <= files::MaxBoxSlots; ++k) instruments::CloseSlotBoxes(k);
    instruments::HideAllDashWindows();
}

void MainSituationHost::OpenBox(files::BoxKind kind, int slot, const files::BoxRestore& record) {
    instruments::RestoreBox(kind, slot, record);
}

void MainSituationHost::OpenDashWindow(files::DashWindow which, std::optional<float> top,
                                       std::optional<float> left) {
    instruments::OpenDashWindowAt(which, top, left);
}
