#pragma once
// Connects the overlays to the main window: the captions, the scale bar and
// the pointer over the drawing area, and the rows of platform::Windows() of
// the windows of the View, Help and Beta menus and of the menu bar's
// "Preferences..." (frmPreferences, frmAbout, frmPointer, frmAddCaption,
// frmRotatingPeriod, Form2, HelpBrowser). Their steps go into the hooks the
// main window is handed afterwards (hooks.overlays, and File New's reset of
// the captions).
#include "mainwindow/mainformhooks.h"

class Form1;

namespace overlays {

void InstallOverlays(Form1& form, ui::MainFormHooks& hooks);

}  // namespace overlays
