#pragma once
// Connects the overlays to the main window: the captions, the scale bar and
// the pointer over the drawing area, and the rows of platform::Windows() of
// the windows of the View, Help and Beta menus and of the menu bar's
// "Preferences..." (frmPreferences, frmAbout, frmPointer, frmAddCaption,
// frmRotatingPeriod, Form2, HelpBrowser).
class Form1;

namespace overlays {

void InstallOverlays(Form1& form);

}  // namespace overlays
