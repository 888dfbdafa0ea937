#pragma once
// How the main window reaches what lies over its picture or changes how it
// is seen: the captions, the scale bar, the pointer, the rotating-frame
// dialog, the relative view and the help pages (the windows themselves are
// rows of platform::Windows()). The overlay library fills these in, as part
// of the main window's hooks (mainformhooks.h); an entry left empty does
// nothing.
#include <functional>

namespace ui {

struct OverlaySeams {
    // The layout re-sizes and re-places the four captions from their
    // fractions.
    std::function<void()> placeCaptions;
    // Form1.ssRoundOff: the scale bar snaps to a round length.
    std::function<void()> ssRoundOff;
    // The view's width changed (Module1.ShowScreenScale): a shown scale bar
    // is rounded again.
    std::function<void()> screenScaleChanged;
    // View > "Show Screen Scale", "Show Pointer".
    std::function<void()> mnuScreenScale;
    std::function<void()> mnuPointer;
    // The rotating-frame dialog, while open, shows the frame's state again.
    std::function<void()> rotatingFrameFollow;
    // The scale bar's pop-up menu's "Hide".
    std::function<void()> mnuScaleHide;
    // Help > "Orvalon Help...", "Orvalon Online Help...".
    std::function<void()> mnuOrvlHelp;
    std::function<void()> mnuOnlineHelp;
    // The relative view's step on every drawing call.
    std::function<void()> relativeViewStep;
    // A release over the drawing area itself (pixels of the drawing area).
    std::function<void(int button, int shift, double x, double y)> formMouseUp;
    // The click-to-focus mode of the graphics-options window is on.
    std::function<bool()> floatingFocusPointMode;
    // A frame was drawn: what lies over the picture follows it.
    std::function<void()> frameDrawn;
};

}  // namespace ui
