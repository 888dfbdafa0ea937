/*
 * Converts caption geometry to fractions of a reference width and back, stores those fractions per
 * slot in Module1::Overlays, and works out one step of a drag. FractionsOf and GeometryOf are
 * inverses apart from float rounding, provided both get the same W.
 */
#include "overlays/captionmath.h"

#include <cmath>
#include <cstdlib>

namespace overlays {

double CaptionReferenceWidth(double outerWidthTwips, double vscrollWidthPixels) {
    return outerWidthTwips - vscrollWidthPixels;
}

std::optional<CaptionFractions> FractionsOf(const CaptionGeometry& g, double W) {
    if (W == 0 || !std::isfinite(W)) return std::nullopt;
    CaptionFractions f;
    f.Font = static_cast<float>(g.FontSize / W);
    f.Left = static_cast<float>(g.Left / W);
    f.Top = static_cast<float>(g.Top / W);
    f.Width = static_cast<float>(g.Width / W);
    f.Height = static_cast<float>(g.Height / W);
    return f;
}

CaptionGeometry GeometryOf(const CaptionFractions& f, double W) {
    return {W * static_cast<double>(f.Font), W * static_cast<double>(f.Left), W * static_cast<double>(f.Top),
            W * static_cast<double>(f.Width), W * static_cast<double>(f.Height)};
}

namespace {
// An index outside 1..CaptionSlots maps to slot 0, so a read stays inside the arrays and
// SetSlotFractions can recognise it and drop the write.
std::size_t Slot(int i) { return static_cast<std::size_t>(i >= 1 && i <= CaptionSlots ? i : 0); }
}  // namespace

CaptionFractions SlotFractions(int i) {
    const auto& s = Module1::Overlays;
    const std::size_t k = Slot(i);
    return {s.CaptionFontFrac[k], s.CaptionLeftFrac[k], s.CaptionTopFrac[k], s.CaptionWidthFrac[k],
            s.CaptionHeightFrac[k]};
}

void SetSlotFractions(int i, const CaptionFractions& f) {
    auto& s = Module1::Overlays;
    const std::size_t k = Slot(i);
    if (k == 0) return;
    s.CaptionFontFrac[k] = f.Font;
    s.CaptionLeftFrac[k] = f.Left;
    s.CaptionTopFrac[k] = f.Top;
    s.CaptionWidthFrac[k] = f.Width;
    s.CaptionHeightFrac[k] = f.Height;
}

bool CaptionDragStep(OverlayState& s, double x, double y, double& left, double& top) {
    if (!s.CaptionDragOn) return false;
    const auto grabX = static_cast<double>(s.CaptionGrabX), grabY = static_cast<double>(s.CaptionGrabY);
    // Written as a negated comparison so that a NaN offset also ends here without moving the
    // caption.
    if (!(std::abs(x - grabX) > 1)) return false;
    bool moved = false;
    // The last offsets are kept as floats, so x is narrowed before comparing; otherwise an
    // unchanged offset such as 10.1 would look different.
    if (static_cast<float>(x) != s.CaptionLastX) {
        // The offset is measured inside the caption, so the excess over the grab point is the
        // distance to move. Grabbed at 5 with the pointer now at 12, a caption at 100 goes to 107,
        // which brings the offset back to 5.
        left = left + x - grabX;
        moved = true;
    }
    if (static_cast<float>(y) != s.CaptionLastY) {
        top = top + y - grabY;
        moved = true;
    }
    s.CaptionLastX = static_cast<float>(x);
    s.CaptionLastY = static_cast<float>(y);
    return moved;
}

}  // namespace overlays
