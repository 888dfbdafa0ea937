#include "mainwindow/discs.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace discs {

namespace {

// Discs reaching this far from their centre or less (the common few pixels)
// are painted from a list of their pixels, which beats running along rows
// that short; larger ones row by row.
constexpr int SmallReach = 4;

}  // namespace

void DiscPainter::Begin(QImage& img) {
    bits_ = nullptr;
    w_ = h_ = 0;
    TakePainted();
    if (img.isNull() || img.depth() != 32) return;
    bits_ = reinterpret_cast<QRgb*>(img.bits());
    stride_ = img.bytesPerLine() / 4;
    w_ = img.width();
    h_ = img.height();
    if (stride_ != listStride_) listed_ = false;
}

void DiscPainter::Prepare(double r) {
    r_ = r;
    listed_ = false;
    reach_ = static_cast<int>(std::floor(r));
    spans_.resize(static_cast<std::size_t>(reach_) + 1);
    const double inner = r - 1;
    for (int dy = 0; dy <= reach_; ++dy) {
        const double d2 = static_cast<double>(dy) * dy;
        RowSpan& s = spans_[static_cast<std::size_t>(dy)];
        s.outer = static_cast<int>(std::floor(std::sqrt(std::max(r * r - d2, 0.0))));
        s.inner = inner >= 0 && inner * inner >= d2 ? static_cast<int>(std::floor(std::sqrt(inner * inner - d2))) : -1;
    }
}

void DiscPainter::ListPixels() {
    insideAt_.clear();
    ringAt_.clear();
    for (int dy = -reach_; dy <= reach_; ++dy) {
        const RowSpan& s = spans_[static_cast<std::size_t>(std::abs(dy))];
        for (int dx = -s.outer; dx <= s.outer; ++dx) {
            (std::abs(dx) <= s.inner ? insideAt_ : ringAt_).push_back(dy * stride_ + dx);
        }
    }
    listStride_ = stride_;
    listed_ = true;
}

void DiscPainter::Row(int y, int x0, int x1, QRgb c) {
    x0 = std::max(x0, 0);
    x1 = std::min(x1, w_ - 1);
    if (x0 > x1) return;
    QRgb* line = bits_ + y * stride_;
    std::fill(line + x0, line + x1 + 1, c);
}

void DiscPainter::FillAny(double cx, double cy, double r, QRgb fill, QRgb outline) {
    if (!bits_ || !std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(r) || r < 0) return;
    // Far beyond any radius the drawing uses; its span table would not fit.
    if (r > MaxRadius) return;
    cx = std::floor(cx + 0.5);
    cy = std::floor(cy + 0.5);
    // Nothing of a disc wholly outside the image is drawn; what remains has
    // a centre and reach that fit an int.
    if (cx + r < 0 || cx - r > w_ - 1 || cy + r < 0 || cy - r > h_ - 1) return;
    if (r != r_) {
        Prepare(r);
    } else if (!listed_ && reach_ <= SmallReach) {
        // The radius repeats, as it does for most bodies of a frame: the
        // list pays for itself.
        ListPixels();
    }
    const int x = static_cast<int>(cx), y = static_cast<int>(cy);
    const bool whole = x - reach_ >= 0 && x + reach_ < w_ && y - reach_ >= 0 && y + reach_ < h_;
    if (whole && listed_) {
        FillListed(x, y, fill, outline);
        return;
    }
    if (whole) {
        // Wholly inside: straight along the rows, no clipping.
        QRgb* centre = bits_ + y * stride_ + x;
        for (int dy = -reach_; dy <= reach_; ++dy) {
            const RowSpan& s = spans_[static_cast<std::size_t>(std::abs(dy))];
            QRgb* line = centre + dy * stride_;
            const int in = fill == outline ? s.outer : s.inner;
            for (int dx = -s.outer; dx < -in; ++dx) line[dx] = outline;
            for (int dx = -in; dx <= in; ++dx) line[dx] = fill;
            for (int dx = in + 1; dx <= s.outer; ++dx) line[dx] = outline;
        }
    } else {
        // Partly outside: each row clipped to the image.
        const int top = std::max(-reach_, -y), bottom = std::min(reach_, h_ - 1 - y);
        for (int dy = top; dy <= bottom; ++dy) {
            const RowSpan& s = spans_[static_cast<std::size_t>(std::abs(dy))];
            const int row = y + dy;
            if (fill == outline || s.inner < 0) {
                Row(row, x - s.outer, x + s.outer, s.inner < 0 ? outline : fill);
                continue;
            }
            Row(row, x - s.outer, x - s.inner - 1, outline);
            Row(row, x - s.inner, x + s.inner, fill);
            Row(row, x + s.inner + 1, x + s.outer, outline);
        }
    }
    MarkPainted(x, y);
}

QRect DiscPainter::TakePainted() {
    const QRect r = paintedLeft_ > paintedRight_
                        ? QRect()
                        : QRect(QPoint(paintedLeft_, paintedTop_), QPoint(paintedRight_, paintedBottom_));
    paintedLeft_ = paintedTop_ = None;
    paintedRight_ = paintedBottom_ = -None;
    return r;
}

void FillDisc(QImage& img, double cx, double cy, double r, QRgb fill, QRgb outline) {
    DiscPainter(img).Fill(cx, cy, r, fill, outline);
}

}  // namespace discs
