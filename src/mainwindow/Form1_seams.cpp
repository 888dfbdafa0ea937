// Places where parts of the main window that are built later plug in. Each
// does nothing yet; the callers already run them at the right moment.
#include "mainwindow/Form1.h"

// The relative view (Form2) is fed on every call of the drawing.
void Form1::RelativeViewStep() {}

// The four captions are re-sized and re-placed from their width fractions.
void Form1::PlaceCaptions() {}

// The screen-width box and, while shown, the scale bar follow the view width.
void Form1::RefreshScreenWidthReadout() {}

// The scale bar snaps to a round length at the current zoom.
void Form1::ssRoundOff() {}

// The rotating-frame adjustment dialog, when open, shows the frame's state.
void Form1::RotatingFrameDialogFollow() {}

// The body label's pop-up menu (for body popupObject) opens at the mouse.
void Form1::ShowObjLabelPopup() {}

// The View menu's "Show Pointer" entry loses its check mark.
void Form1::ClearPointerMenuCheck() {}

// A release on the drawing area: rotating-frame calibration or placing the
// floating focus point.
void Form1::Form_MouseUp(int /*button*/, int /*shift*/, double /*x*/, double /*y*/) {}
