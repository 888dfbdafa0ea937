// Where the overlay library plugs into the main window (overlayseams.h).
// Each step does nothing while its seam is empty.
#include "mainwindow/Form1.h"
#include "platform/qt/windowregistry.h"

namespace {
void Run(const std::function<void()>& f) {
    if (f) f();
}
}  // namespace

// The relative view (Form2) is fed on every call of the drawing.
void Form1::RelativeViewStep() { Run(overlaySeams.relativeViewStep); }

// The four captions are re-sized and re-placed from their width fractions.
void Form1::PlaceCaptions() { Run(overlaySeams.placeCaptions); }

// The screen-width box and, while shown, the scale bar follow the view width.
void Form1::RefreshScreenWidthReadout() {
    if (screenWidthChanged) screenWidthChanged();
    Run(overlaySeams.screenScaleChanged);
}

// The scale bar snaps to a round length at the current zoom.
void Form1::ssRoundOff() { Run(overlaySeams.ssRoundOff); }

// The rotating-frame adjustment dialog, when open, shows the frame's state.
void Form1::RotatingFrameDialogFollow() { Run(overlaySeams.rotatingFrameFollow); }

// View > "Show Screen Scale": the scale bar on or off, with its check mark.
void Form1::mnuScreenScale_Click() { Run(overlaySeams.mnuScreenScale); }

// View > "Show Pointer": the pointer on or off, with its check mark.
void Form1::mnuPointer_Click() { Run(overlaySeams.mnuPointer); }

// View > "Rotating Frame Adjustment...": the rotating-frame dialog, afresh.
void Form1::mnuRotatingFrameAdjustment_Click() { platform::Windows().Reopen("frmRotatingPeriod"); }

// View > "Add Caption...": the caption editor.
void Form1::mnuAddCaption_Click() { platform::Windows().Open("frmAddCaption"); }

// Help > "Orvalon Help...", "Orvalon Online Help..." and "About...".
void Form1::mnuOrvlHelp_Click() { Run(overlaySeams.mnuOrvlHelp); }
void Form1::mnuOnlineHelp_Click() { Run(overlaySeams.mnuOnlineHelp); }
void Form1::mnuAbout_Click() { platform::Windows().Open("frmAbout"); }

// Beta > "Relative View", and the same from code: the relative view window
// made visible, loaded first when needed.
void Form1::mnuRelativeView_Click() { platform::Windows().Open("Form2"); }
void Form1::ShowRelativeView() { platform::Windows().Open("Form2"); }

// The scale bar's pop-up menu: "Preferences..." and "Hide".
void Form1::mnuScalePreferences_Click() { platform::Windows().Open("frmPreferences"); }
void Form1::mnuScaleHide_Click() { Run(overlaySeams.mnuScaleHide); }

// A release on the drawing area: rotating-frame calibration or placing the
// floating focus point.
void Form1::Form_MouseUp(int button, int shift, double x, double y) {
    if (overlaySeams.formMouseUp) overlaySeams.formMouseUp(button, shift, x, y);
}

// A reversal of time turns the frame the other way; the open dialog shows it.
void Form1::RotateDirectionChanged() { RotatingFrameDialogFollow(); }
