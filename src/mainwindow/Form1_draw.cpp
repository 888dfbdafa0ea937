// Drawing the bodies. The picture is incremental: nothing is cleared between
// frames; with trails off each body's old disc is painted over in the
// background colour before its new one is drawn.
#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#if defined(__x86_64__) || defined(__i386__)
#endif

#include "engine/module1.h"
#include "engine/orbital.h"
#include "mainwindow/DrawingArea.h"
#include "mainwindow/Form1.h"
#include "mainwindow/discs.h"
#include "mainwindow/viewmath.h"
#include "platform/core/guard.h"

namespace {

using platform::Contained;

// Whole pixels for the pointer geometry, halves to the even value; false when
// v does not fit.
bool ToPixel(double v, int32_t& out) {
    if (!std::isfinite(v)) return false;
    const double r = std::nearbyint(v);
    if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int32_t>(r);
    return true;
}


// The box around a frame's moved labels, in doubles so that each label
// costs a few comparisons.
struct LabelBounds {
    double left = std::numeric_limits<double>::infinity(), top = left;
    double right = -left, bottom = -left;

    void Add(const ObjLabel& l) {
        if (!std::isfinite(l.Left) || !std::isfinite(l.Top)) return;
        left = std::min(left, l.Left);
        top = std::min(top, l.Top);
        right = std::max(right, l.Left + l.Width);
        bottom = std::max(bottom, l.Top + l.Height);
    }
    // The pixels of area inside the box.
    QRect Within(const QRect& area) const {
        if (!(left < right && top < bottom)) return {};
        const QRectF box = QRectF(left, top, right - left, bottom - top) & QRectF(area);
        return box.isEmpty() ? QRect() : box.toAlignedRect();
    }
};

}  // namespace

void Form1::plot() {
    Contained([this] { RelativeViewStep(); });

    auto& v = Module1::View;
    bool frameDue = false;
    if (v.pplot) {
        ++v.GraphicsCallCounter;
        if (v.GraphicsCallCounter >= v.UpdateGraphicsInterval) {
            v.GraphicsCallCounter = 0;
            frameDue = true;
        }
    }
    if (!frameDue) {
        AdvanceRotationUndrawn();
        return;
    }
    if (hooks_.refreshInstruments) Contained(hooks_.refreshInstruments);
    DrawFrame();
}

void Form1::AdvanceRotationUndrawn() {
    auto& v = Module1::View;
    if (!v.RotatingFrame) return;
    double step = 0;
    if (!viewmath::RotationStepPerCall(v.RotatingPeriod, Module1::Clock.timescale, step)) return;
    platform::SetIfFinite(v.RotatingAngle, v.RotateClockwise ? v.RotatingAngle - step : v.RotatingAngle + step);
}

void Form1::DrawFrame() {
    auto& v = Module1::View;
    auto& t = Module1::Bodies;
    const double timescale = Module1::Clock.timescale;

    // View centre: the focus body, or with the anchor off the barycentre of
    // the focus body and its system.
    const int focus = t.focusobj;
    if (platform::InRange(focus, 0, t.objects)) {
        if (v.anchor) {
            platform::SetIfFinite(v.OffsetX, t.objx[focus] * v.ScalePixel);
            platform::SetIfFinite(v.OffsetY, t.objy[focus] * v.ScalePixel);
            platform::SetIfFinite(v.OffsetZ, t.objz[focus] * v.ScalePixel);
        } else {
            const viewmath::Centre c = viewmath::Barycentre(t, focus, v.SystemMembers, v.SystemMemberCount);
            v.BaryMass = c.mass;
            platform::SetIfFinite(v.OffsetX, c.x * v.ScalePixel);
            platform::SetIfFinite(v.OffsetY, c.y * v.ScalePixel);
            platform::SetIfFinite(v.OffsetZ, c.z * v.ScalePixel);
        }
    }

    viewmath::Projection proj;
    proj.scalePixel = v.ScalePixel;
    proj.offsetX = v.OffsetX;
    proj.offsetY = v.OffsetY;
    proj.offsetZ = v.OffsetZ;
    proj.tiltH = v.TiltH;
    proj.tiltV = v.TiltV;
    proj.percentageXZ = v.PercentageXZ;
    proj.percentageYZ = v.PercentageYZ;
    proj.centerX = v.ScreenCenterX;
    proj.centerY = v.ScreenCenterY;

    viewmath::RadiusRules rules;
    rules.scalePixel = v.ScalePixel;
    rules.exaggerate = v.ExaggerateSizes;
    rules.exaggerationFactor = v.ExaggerationFactor;
    rules.minObjectSize = v.MinObjectSize;

    const double cx = canvas_.width() / 2.0, cy = canvas_.height() / 2.0;
    const double left = -200, right = v.ScreenWidth + 200;
    const double top = -200, bottom = v.ScreenHeight + 200;
    const QRgb back = discs::FromBodyColor(BackColor);
    const QRgb red = discs::FromBodyColor(255);
    const int labelCount = objLabel.UBound();
    discs::DiscPainter& painter = discPainter_;
    painter.Begin(canvas_);
    // What the labels uncover and cover; the discs keep their own account.
    LabelBounds labelsMoved;

    // Nothing below changes the switches or the body count during a frame.
    const int n = t.objects;
    const bool trails = v.trails, labels = v.llabels, rotating = v.RotatingFrame, pointer = v.PointerShown;
    const double* ox = t.objx.data();
    const double* oy = t.objy.data();
    const double* oz = t.objz.data();
    const double* size = t.objsize.data();
    const int32_t* color = t.objcolor.data();
    const int32_t* trailColor = t.ObjTrailColor.data();
    double* prevX = t.PrevScreenX.data();
    double* prevY = t.PrevScreenY.data();

    for (int k = 1; k <= n; ++k) {
        const double r = viewmath::DiscRadius(size[k], rules);
        viewmath::ScreenPoint s = viewmath::Project(ox[k], oy[k], oz[k], proj);

        if (rotating) {
            // A body with no orbital period leaves the frame its old one.
            if (v.AutoRotatingPeriod) {
                const double period = Module1::GetOrbitalPeriodByIndex(v.RotatingObject);
                if (period != 0 && std::isfinite(period)) v.RotatingPeriod = period;
            }
            double step = 0;
            if (viewmath::RotationStepPerBody(v.RotatingPeriod, n, timescale, step)) {
                s = viewmath::RotateAbout(s, v.RotatingAngle, cx, cy);
                platform::SetIfFinite(v.RotatingAngle,
                                      v.RotateClockwise ? v.RotatingAngle - step : v.RotatingAngle + step);
            }
        }
        const double x = s.x, y = s.y;

        if (pointer) PlacePointer(x, y, k);

        // A position that is not finite cannot be drawn, and one far outside
        // the area is not worth drawing.
        if (!std::isfinite(x) || !std::isfinite(y)) continue;
        if (!(x > left && x < right && y > top && y < bottom)) continue;

        if (!trails && (x != prevX[k] || y != prevY[k])) {
            painter.Fill(prevX[k], prevY[k], r, back, back);
            prevX[k] = x;
            prevY[k] = y;
        }

        if (!(size[k] < 0)) {
            const QRgb own = discs::FromBodyColor(color[k]);
            if (trails) {
                const QRgb fill = k == focus ? own : discs::FromBodyColor(trailColor[k]);
                // Bodies lie above and below the plane at random: no branch on it.
                const std::string& name = t.objname[k];
                const bool marked = !name.empty() && name.back() == '*';
                painter.Fill(x, y, r, fill, ((oz[k] < 0) & marked) ? red : own);
            } else {
                painter.Fill(x, y, r, own, own);
            }
        }

        if (labels && k <= labelCount && objLabel.Loaded(k)) {
            ObjLabel& l = objLabel[k];
            const double labelLeft = x > prevX[k] ? x + 5 + r : x - l.Width - r - 5;
            if (labelLeft != l.Left || y != l.Top) {
                if (l.Visible) labelsMoved.Add(l);
                l.Left = labelLeft;
                l.Top = y;
                if (l.Visible) labelsMoved.Add(l);
            }
        }
    }
    // Only the part the frame painted is shown again, not the whole area
    // with the controls lying over it.
    const QRect changed = painter.TakePainted() | labelsMoved.Within(canvas_.rect());
    if (area_ && !changed.isEmpty()) area_->update(changed);
    if (hooks_.overlays.frameDrawn) Contained(hooks_.overlays.frameDrawn);
}

// The pointer runs from its label toward the target's drawn position; it is
// recomputed as each body is handled, so it ends with the target's place.
void Form1::PlacePointer(double x, double y, int k) {
    auto& v = Module1::View;
    if (k == v.PointerTarget) {
        int32_t tx = 0, ty = 0;
        if (ToPixel(x, tx) && ToPixel(y, ty)) {
            v.PointerTargetX = tx;
            v.PointerTargetY = ty;
        }
    }
    const double dx = static_cast<double>(v.PointerStartX) - v.PointerTargetX;
    const double dy = static_cast<double>(v.PointerStartY) - v.PointerTargetY;
    v.PointerLength = std::sqrt(dx * dx + dy * dy);
    // With the start on the target there is no direction to point in; the
    // lines keep their last place.
    if (v.PointerLength == 0 || !std::isfinite(v.PointerLength)) return;
    int32_t tipX = 0, tipY = 0;
    if (!ToPixel(v.PointerStartX - dx * v.PointerArrowLength / v.PointerLength, tipX)) return;
    if (!ToPixel(v.PointerStartY - dy * v.PointerArrowLength / v.PointerLength, tipY)) return;
    v.PointerTipX = tipX;
    v.PointerTipY = tipY;
    const PointerLabelControl& labelPointer = pointer_.labelPointer;
    LineControl& linePointer = pointer_.linePointer;
    int32_t startY = 0;
    const double labelY = static_cast<double>(v.PointerTargetY) - v.PointerStartY < 0
                              ? labelPointer.Top
                              : labelPointer.Top + labelPointer.Height;
    if (ToPixel(labelY, startY)) v.PointerStartY = startY;

    linePointer.X1 = v.PointerStartX;
    linePointer.Y1 = v.PointerStartY;
    linePointer.X2 = v.PointerTipX;
    linePointer.Y2 = v.PointerTipY;

    const double slope = (linePointer.Y2 - linePointer.Y1) / (linePointer.X2 - linePointer.X1 - 1e-12);
    const double h = std::atan(slope);
    double a1 = h + v.PointerHeadAngle, a2 = h - v.PointerHeadAngle;
    if (linePointer.X2 > linePointer.X1) {
        a1 += viewmath::Pi;
        a2 += viewmath::Pi;
    }
    for (auto [line, a] : {std::pair{&pointer_.linePointerArrow1, a1}, std::pair{&pointer_.linePointerArrow2, a2}}) {
        line->X1 = linePointer.X2;
        line->Y1 = linePointer.Y2;
        line->X2 = linePointer.X2 + v.PointerHeadLength * std::cos(a);
        line->Y2 = linePointer.Y2 + v.PointerHeadLength * std::sin(a);
    }
}

void Form1::SetBackground(int32_t rgb) {
    BackColor = rgb;
    ClearDrawingArea();
    for (int i = 1; i <= Module1::Bodies.objects && i <= objLabel.UBound(); ++i)
        if (objLabel.Loaded(i)) objLabel[i].BackColor = rgb;
}

void Form1::ClearDrawingArea() {
    canvas_.fill(discs::FromBodyColor(BackColor));
    UpdateScreen();
}

void Form1::ResizeCanvas(QSize size) {
    canvas_ = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    canvas_.fill(discs::FromBodyColor(BackColor));
}

void Form1::UpdateScreen() {
    if (area_) area_->update();
}
