// Places where parts of the main window that are built later plug in. Each
// does nothing yet; the callers already run them at the right moment.
#include "mainwindow/Form1.h"

// The relative view (Form2) is fed on every call of the drawing.
void Form1::RelativeViewStep() {}

// The four captions are re-sized and re-placed from their width fractions.
void Form1::PlaceCaptions() {}

// The screen-width box and, while shown, the scale bar follow the view width.
void Form1::RefreshScreenWidthReadout() {
    if (screenWidthChanged) screenWidthChanged();
}

// The scale bar snaps to a round length at the current zoom.
void Form1::ssRoundOff() {}

// The rotating-frame adjustment dialog, when open, shows the frame's state.
void Form1::RotatingFrameDialogFollow() {}

// View > "Show Screen Scale": the scale bar on or off, with its check mark.
void Form1::mnuScreenScale_Click() {}

// View > "Show Pointer": the pointer on or off, with its check mark.
void Form1::mnuPointer_Click() {}

// View > "Full Screen" (F11): full screen on or off.
void Form1::mnuFullScreen_Click() {}

// Full screen: title bar and menus off, and back (also Esc).
void Form1::EnterFullScreen() {}
void Form1::LeaveFullScreen() {}

// The mouse cursor shown again; only screen-saver mode hides it.
void Form1::ShowMouseCursor() {}

// View > "Rotating Frame Adjustment...": the rotating-frame dialog.
void Form1::mnuRotatingFrameAdjustment_Click() {}

// View > "Add Caption...": the caption editor.
void Form1::mnuAddCaption_Click() {}

// Help > "Orvalon Help...", "Orvalon Online Help..." and "About...".
void Form1::mnuOrvlHelp_Click() {}
void Form1::mnuOnlineHelp_Click() {}
void Form1::mnuAbout_Click() {}

// Beta > "Relative View": the relative view window.
void Form1::mnuRelativeView_Click() {}

// The scale bar's pop-up menu: "Preferences..." and "Hide".
void Form1::mnuScalePreferences_Click() {}
void Form1::mnuScaleHide_Click() {}

// A release on the drawing area: rotating-frame calibration or placing the
// floating focus point.
void Form1::Form_MouseUp(int /*button*/, int /*shift*/, double /*x*/, double /*y*/) {}
