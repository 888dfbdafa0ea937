#pragma once
// Module-level state of what lies over the main window's picture: one
// instance, put back to start-up values by ResetOverlayState().
#include <array>
#include <cmath>
#include <cstdint>

namespace overlays {

inline constexpr int CaptionSlots = 4;

struct OverlayState {
    // The caption layout fractions, entries 1..4 for the four captions, all
    // relative to the caption reference width W (captionmath.h).
    std::array<float, CaptionSlots + 1> CaptionFontFrac{};
    std::array<float, CaptionSlots + 1> CaptionLeftFrac{};
    std::array<float, CaptionSlots + 1> CaptionTopFrac{};
    std::array<float, CaptionSlots + 1> CaptionWidthFrac{};
    std::array<float, CaptionSlots + 1> CaptionHeightFrac{};

    // A caption drag: the grab point and the last handled offset (pixels),
    // shared by the four captions and kept from one drag to the next.
    bool CaptionDragOn = false;
    float CaptionGrabX = 0, CaptionGrabY = 0;
    float CaptionLastX = 0, CaptionLastY = 0;
    // The last released caption's place over the drawing area's width.
    float LabelPosX = 0.1f, LabelPosY = 0.85f;

    // A drag of the scale bar or of the pointer label (one flag for both),
    // and the last mouse offsets inside each of them (twips).
    bool OverlayDragOn = false;
    float ScaleBarLastX = 0, ScaleBarLastY = 0;
    float ScaleEndLastX = 0, ScaleEndLastY = 0;
    float PointerLabelLastX = 0, PointerLabelLastY = 0;

    // The pointer box is open.
    bool PointerFormShown = false;
    // The rotating-frame dialog is open.
    bool RotatingFormLoaded = false;
    // The relative view has been loaded and is fed on every drawing call.
    bool RelativeViewShown = false;
};

void ResetOverlayState();

// Drag offsets within a twip of the corner move nothing.
inline bool NearCorner(double X, double Y) { return std::abs(X) <= 1 && std::abs(Y) <= 1; }

}  // namespace overlays

namespace Module1 {
extern overlays::OverlayState Overlays;
}  // namespace Module1
