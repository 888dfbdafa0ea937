#pragma once
// The arithmetic of the four captions, without windows: the reference width
// W, the five layout fractions, the geometry they give back and one step of
// a drag.
#include <optional>

#include "overlays/overlays_state.h"

namespace overlays {

// W: the main window's outer width in twips less the vertical tilt bar's
// width in pixels. The two are subtracted as they stand, because stored
// fractions were formed that way.
double CaptionReferenceWidth(double outerWidthTwips, double vscrollWidthPixels);

// A caption's font size (points) and place and size (pixels).
struct CaptionGeometry {
    double FontSize = 0, Left = 0, Top = 0, Width = 0, Height = 0;
};

// The five fractions: font size, Left, Top, Width and Height, each over W.
struct CaptionFractions {
    float Font = 0, Left = 0, Top = 0, Width = 0, Height = 0;
};

// Every value over W; nothing when W is 0 or not finite (the fractions then
// keep what they were).
std::optional<CaptionFractions> FractionsOf(const CaptionGeometry& g, double W);
// Every fraction times W: the captions scale with the window's width alone.
CaptionGeometry GeometryOf(const CaptionFractions& f, double W);

// Slot i's fractions in the shared state (i in 1..4).
CaptionFractions SlotFractions(int i);
void SetSlotFractions(int i, const CaptionFractions& f);

// One handled move of a caption drag, with x and y the pointer's offset
// inside the caption in pixels: the caption moves only once the pointer is
// more than 1 pixel away sideways from the grab point, and only along an
// axis whose offset changed since the last handled move. Returns whether
// left or top changed.
bool CaptionDragStep(OverlayState& s, double x, double y, double& left, double& top);

}  // namespace overlays
