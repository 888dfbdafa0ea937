#include "mainwindow/discs.h"

#include <algorithm>
#include <cmath>

namespace discs {

QRgb FromBodyColor(int32_t rgb) {
    const auto u = static_cast<uint32_t>(rgb);
    return qRgb(static_cast<int>(u & 0xFF), static_cast<int>((u >> 8) & 0xFF), static_cast<int>((u >> 16) & 0xFF));
}

DiscPainter::DiscPainter(QImage& img) {
    if (img.depth() != 32 || img.isNull()) return;
    bits_ = reinterpret_cast<QRgb*>(img.bits());
    stride_ = img.bytesPerLine() / 4;
    w_ = img.width();
    h_ = img.height();
}

void DiscPainter::Prepare(double r) {
    if (r == r_) return;
    r_ = r;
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

void DiscPainter::Row(int y, int x0, int x1, QRgb c) {
    x0 = std::max(x0, 0);
    x1 = std::min(x1, w_ - 1);
    if (x0 > x1) return;
    QRgb* line = bits_ + y * stride_;
    std::fill(line + x0, line + x1 + 1, c);
}

void DiscPainter::Fill(double cx, double cy, double r, QRgb fill, QRgb outline) {
    if (!bits_ || !std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(r) || r < 0) return;
    // Far beyond any radius the drawing uses; its span table would not fit.
    if (r > MaxRadius) return;
    cx = std::floor(cx + 0.5);
    cy = std::floor(cy + 0.5);
    // Nothing of a disc wholly outside the image is drawn; what remains has
    // a centre and reach that fit an int.
    if (cx + r < 0 || cx - r > w_ - 1 || cy + r < 0 || cy - r > h_ - 1) return;
    Prepare(r);
    const int x = static_cast<int>(cx), y = static_cast<int>(cy);
    if (x - reach_ >= 0 && x + reach_ < w_ && y - reach_ >= 0 && y + reach_ < h_) {
        // Wholly inside: no clipping, straight into the rows.
        QRgb* centre = bits_ + y * stride_ + x;
        for (int dy = -reach_; dy <= reach_; ++dy) {
            const RowSpan& s = spans_[static_cast<std::size_t>(dy < 0 ? -dy : dy)];
            QRgb* line = centre + dy * stride_;
            const int in = fill == outline ? s.outer : s.inner;
            for (int dx = -s.outer; dx < -in; ++dx) line[dx] = outline;
            for (int dx = -in; dx <= in; ++dx) line[dx] = fill;
            for (int dx = in + 1; dx <= s.outer; ++dx) line[dx] = outline;
        }
        return;
    }
    const int top = std::max(-reach_, -y), bottom = std::min(reach_, h_ - 1 - y);
    for (int dy = top; dy <= bottom; ++dy) {
        const RowSpan& s = spans_[static_cast<std::size_t>(dy < 0 ? -dy : dy)];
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

void FillDisc(QImage& img, double cx, double cy, double r, QRgb fill, QRgb outline) {
    DiscPainter(img).Fill(cx, cy, r, fill, outline);
}

}  // namespace discs
