#pragma once
// Filled discs on the drawing area's raster: a disc of radius r (pixels)
// centred on (cx, cy), a one-pixel outline ring in one colour and the inside
// in another. A pixel belongs to the disc when its centre lies within r of
// the disc's centre, which is first put on a whole pixel. Everything outside
// the image is clipped, so any centre and radius are safe.
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace discs {

// Colours as the body table stores them (red in the low byte, blue in the
// third) to the raster's form.
inline QRgb FromBodyColor(int32_t rgb) {
    const auto u = static_cast<uint32_t>(rgb);
    return qRgb(static_cast<int>(u & 0xFF), static_cast<int>((u >> 8) & 0xFF), static_cast<int>((u >> 16) & 0xFF));
}

// Paints discs into one 32-bit image and keeps a rectangle around what it
// painted, so that only that part needs showing again. The shape of the last
// radius is kept, so a frame of many discs of one size works it out once; a
// painter kept from frame to frame allocates nothing once its shapes are
// known.
class DiscPainter {
public:
    DiscPainter() = default;
    explicit DiscPainter(QImage& img) { Begin(img); }
    // Paints into img from now on (detaching it from any copy); nothing is
    // painted into an image that is not 32 bits deep. The painted area is
    // emptied.
    void Begin(QImage& img);
    // Draws nothing for a centre or radius that is not finite, a negative
    // radius or one above MaxRadius.
    void Fill(double cx, double cy, double r, QRgb fill, QRgb outline) {
        // The common case inline: the radius of the last disc again, wholly
        // inside the image (a centre that is not finite fails the test).
        if (listed_ && r == r_) {
            const double x = std::floor(cx + 0.5), y = std::floor(cy + 0.5);
            if (x - reach_ >= 0 && x + reach_ < w_ && y - reach_ >= 0 && y + reach_ < h_) {
                FillListed(static_cast<int>(x), static_cast<int>(y), fill, outline);
                return;
            }
        }
        FillAny(cx, cy, r, fill, outline);
    }
    // A rectangle of the image holding every pixel painted since Begin or
    // the last call (empty when nothing was painted); then empties it.
    QRect TakePainted();

private:
    // Half-widths of one row of the disc and of its inside (-1: no pixel).
    struct RowSpan {
        int outer, inner;
    };
    void FillAny(double cx, double cy, double r, QRgb fill, QRgb outline);
    void FillListed(int x, int y, QRgb fill, QRgb outline) {
        QRgb* centre = bits_ + y * stride_ + x;
        for (const qsizetype at : insideAt_) centre[at] = fill;
        for (const qsizetype at : ringAt_) centre[at] = outline;
        MarkPainted(x, y);
    }
    void MarkPainted(int x, int y) {
        paintedLeft_ = std::min(paintedLeft_, std::max(x - reach_, 0));
        paintedTop_ = std::min(paintedTop_, std::max(y - reach_, 0));
        paintedRight_ = std::max(paintedRight_, std::min(x + reach_, w_ - 1));
        paintedBottom_ = std::max(paintedBottom_, std::min(y + reach_, h_ - 1));
    }
    void Prepare(double r);
    void ListPixels();
    void Row(int y, int x0, int x1, QRgb c);

    QRgb* bits_ = nullptr;
    qsizetype stride_ = 0;  // pixels per row
    int w_ = 0, h_ = 0;
    double r_ = -1;
    int reach_ = 0;  // rows above and below the centre
    std::vector<RowSpan> spans_;
    // When listed_, the disc's pixels as offsets from its centre pixel (rows
    // listStride_ apart), the inside and the outline ring apart.
    bool listed_ = false;
    qsizetype listStride_ = 0;
    std::vector<qsizetype> insideAt_, ringAt_;
    // Bounds of the painted pixels, inclusive; none while left > right.
    static constexpr int None = std::numeric_limits<int>::max();
    int paintedLeft_ = None, paintedTop_ = None, paintedRight_ = -None, paintedBottom_ = -None;
};

// The largest radius drawn at all.
inline constexpr double MaxRadius = 1e6;

// One disc (a painter for a single call).
void FillDisc(QImage& img, double cx, double cy, double r, QRgb fill, QRgb outline);

}  // namespace discs
