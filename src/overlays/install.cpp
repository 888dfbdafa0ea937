#include "overlays/install.h"

#include "mainwindow/Form1.h"
#include "overlays/captions.h"
#include "overlays/frmAddCaption.h"

namespace overlays {

void InstallOverlays(Form1& form) {
    CreateCaptions(form);
    auto& s = form.overlaySeams;
    s.placeCaptions = [] { PlaceCaptions(); };
    s.mnuAddCaption = [&form] { frmAddCaption::Show(form); };
    form.onFileNew.push_back([] { ClearCaptionTexts(); });
}

}  // namespace overlays
