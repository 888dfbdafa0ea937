/*
 * Builds the captions, scale bar and pointer over the main window, then fills the hook table
 * through which that window drives them. The widgets are created first, so a hook that fires finds
 * something to act on. The last steps register how each secondary window is made and add the
 * captions' part of File New.
 */
#include "overlays/install.h"

#include "mainwindow/Form1.h"
#include "overlays/captions.h"
#include "overlays/frmAddCaption.h"
#include "overlays/frmPointer.h"
#include "overlays/help.h"
#include "overlays/frmPreferences.h"
#include "overlays/frmRotatingPeriod.h"
#include "overlays/pointer.h"
#include "overlays/relativeview.h"
#include "overlays/scalebar.h"
#include "platform/qt/windowregistry.h"

namespace overlays {

void InstallOverlays(Form1& form, ui::MainFormHooks& hooks) {
    CreateCaptions(form);
    CreateScaleBar(form);
    CreatePointer(form);
    auto& s = hooks.overlays;
    s.placeCaptions = [] {
        PlaceCaptions();
        ShowPointerModel();
    };
    s.ssRoundOff = [] { ssRoundOff(); };
    s.screenScaleChanged = [] { ScaleBarFollowsView(); };
    // This and the other handlers that capture the form hold a reference to it, so the hooks must
    // not be called once the form is gone.
    s.mnuScreenScale = [&form] { mnuScreenScale_Click(form); };
    s.mnuScaleHide = [&form] { mnuScaleHide_Click(form); };
    s.mnuPointer = [&form] { mnuPointer_Click(form); };
    s.frameDrawn = [] { ShowPointerModel(); };
    // The shipped pages are the online help too.
    s.mnuOrvlHelp = [&form] { OpenHelpPage(form, HelpPagePath()); };
    s.mnuOnlineHelp = [&form] { OpenHelpPage(form, HelpPagePath()); };
    s.relativeViewStep = [] { RelativeViewStep(); };
    s.rotatingFrameFollow = [] { frmRotatingPeriod::Follow(); };
    s.formMouseUp = [&form](int, int, double x, double y) {
        // The mode is whatever the window's hooks say at the release.
        const auto& mode = form.Hooks().overlays.floatingFocusPointMode;
        // The hook is tested before it is called, so an unset one counts as the mode being off.
        Form_MouseUp(form, x, y, mode && mode());
    };
    auto& windows = platform::Windows();
    windows.Add(platform::Win::frmPreferences, frmPreferences::WindowRow());
    windows.Add(platform::Win::frmAbout, frmAbout::WindowRow());
    windows.Add(platform::Win::frmPointer, frmPointer::WindowRow());
    windows.Add(platform::Win::frmAddCaption, frmAddCaption::WindowRow());
    windows.Add(platform::Win::frmRotatingPeriod, frmRotatingPeriod::WindowRow());
    windows.Add(platform::Win::Form2, Form2::WindowRow());
    windows.Add(platform::Win::HelpBrowser, HelpBrowserRow());
    // Appended rather than assigned, so File New steps already in the list stay.
    hooks.onFileNew.push_back([] {
        ClearCaptionTexts();
        ShowPointerModel();
    });
}

}  // namespace overlays
