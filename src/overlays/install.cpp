#include "overlays/install.h"

#include "mainwindow/Form1.h"
#include "overlays/captions.h"
#include "overlays/frmAddCaption.h"
#include "overlays/help.h"
#include "overlays/frmPreferences.h"
#include "overlays/frmRotatingPeriod.h"
#include "overlays/pointer.h"
#include "overlays/relativeview.h"
#include "overlays/scalebar.h"

namespace overlays {

void InstallOverlays(Form1& form) {
    CreateCaptions(form);
    CreateScaleBar(form);
    CreatePointer(form);
    auto& s = form.overlaySeams;
    s.placeCaptions = [] {
        PlaceCaptions();
        ShowPointerModel();
    };
    s.mnuAddCaption = [&form] { frmAddCaption::Show(form); };
    s.ssRoundOff = [] { ssRoundOff(); };
    s.screenScaleChanged = [] { ScaleBarFollowsView(); };
    s.mnuScreenScale = [&form] { mnuScreenScale_Click(form); };
    s.mnuScaleHide = [&form] { mnuScaleHide_Click(form); };
    s.mnuScalePreferences = [&form] { form.windows.frmPreferences.Show(); };
    s.mnuPointer = [&form] { mnuPointer_Click(form); };
    s.frameDrawn = [] { ShowPointerModel(); };
    s.mnuRelativeView = [] { Form2::Show(); };
    // The shipped pages are the online help too.
    s.mnuOrvlHelp = [&form] { OpenHelpPage(form, HelpPagePath()); };
    s.mnuOnlineHelp = [&form] { OpenHelpPage(form, HelpPagePath()); };
    s.mnuAbout = [&form] { frmAbout::Show(form); };
    s.relativeViewStep = [] { RelativeViewStep(); };
    form.windows.frmPreferences = {[&form] { frmPreferences::Show(form); },
                                   [] {
                                       if (auto* d = frmPreferences::Instance()) d->close();
                                   },
                                   [] { return frmPreferences::Instance() != nullptr; }};
    s.mnuRotatingFrameAdjustment = [&form] { frmRotatingPeriod::mnuRotatingFrameAdjustment_Click(form); };
    s.rotatingFrameFollow = [] { frmRotatingPeriod::Follow(); };
    s.formMouseUp = [&form](int, int, double x, double y) {
        const auto& mode = form.overlaySeams.floatingFocusPointMode;
        Form_MouseUp(form, x, y, mode && mode());
    };
    form.onFileNew.push_back([] {
        ClearCaptionTexts();
        ShowPointerModel();
    });
}

}  // namespace overlays
