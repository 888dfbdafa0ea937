#pragma once
// The widgets the overlays put over the main window's picture: the four
// captions, the pointer's label and lines, and the scale bar's labels. They
// belong to the main window, which deletes them with itself, and the next
// main window's InstallOverlays makes new ones; the pointers here forget
// them when they go. So Module1::ResetAllState leaves this alone: a reset
// while a main window is open must not cut its overlays off from it.
#include <QPointer>
#include <QWidget>

#include <array>

#include "overlays/overlays_state.h"
#include "overlays/scalebar.h"

namespace overlays {

class CaptionLabel;
class PointerLines;

struct OverlayWidgets {
    std::array<QPointer<CaptionLabel>, CaptionSlots + 1> captions;  // 1..4
    QPointer<OverlayLabel> pointerLabel;
    QPointer<PointerLines> pointerLines;
    // The bar's labels are alive while the area they lie in is.
    ScaleBarControls scaleBar;
    QPointer<QWidget> scaleBarArea;
};

extern OverlayWidgets Widgets;

}  // namespace overlays
