// Where the libraries plug into the main window (mainformhooks.h), the
// overlays' steps among them (overlayseams.h). Each step does nothing while
// its seam is empty.
#include <utility>

#include "mainwindow/Form1.h"
#include "platform/qt/windowregistry.h"

namespace {
void Run(const std::function<void()>& f) {
    if (f) f();
}
}  // namespace

void Form1::SetHooks(ui::MainFormHooks hooks) { hooks_ = std::move(hooks); }

// The relative view (Form2) is fed on every call of the drawing.
void Form1::RelativeViewStep() { Run(hooks_.overlays.relativeViewStep); }

// The four captions are re-sized and re-placed from their width fractions.
void Form1::PlaceCaptions() { Run(hooks_.overlays.placeCaptions); }

// The screen-width box and, while shown, the scale bar follow the view width.
void Form1::RefreshScreenWidthReadout() {
    if (hooks_.screenWidthChanged) hooks_.screenWidthChanged();
    Run(hooks_.overlays.screenScaleChanged);
}

// The scale bar snaps to a round length at the current zoom.
void Form1::ssRoundOff() { Run(hooks_.overlays.ssRoundOff); }

// The rotating-frame adjustment dialog, when open, shows the frame's state.
void Form1::RotatingFrameDialogFollow() { Run(hooks_.overlays.rotatingFrameFollow); }

// View > "Show Screen Scale": the scale bar on or off, with its check mark.
void Form1::mnuScreenScale_Click() { Run(hooks_.overlays.mnuScreenScale); }

// View > "Show Pointer": the pointer on or off, with its check mark.
void Form1::mnuPointer_Click() { Run(hooks_.overlays.mnuPointer); }

// Help > "Orvalon Help..." and "Orvalon Online Help...".
void Form1::mnuOrvlHelp_Click() { Run(hooks_.overlays.mnuOrvlHelp); }
void Form1::mnuOnlineHelp_Click() { Run(hooks_.overlays.mnuOnlineHelp); }

// The scale bar's pop-up menu: "Hide".
void Form1::mnuScaleHide_Click() { Run(hooks_.overlays.mnuScaleHide); }

// A release on the drawing area: rotating-frame calibration or placing the
// floating focus point.
void Form1::Form_MouseUp(int button, int shift, double x, double y) {
    if (hooks_.overlays.formMouseUp) hooks_.overlays.formMouseUp(button, shift, x, y);
}

// A reversal of time turns the frame the other way; the open dialog shows it.
void Form1::RotateDirectionChanged() { RotatingFrameDialogFollow(); }
