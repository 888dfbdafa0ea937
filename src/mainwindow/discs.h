#pragma once
// Filled discs on the drawing area's raster: a disc of radius r (pixels)
// centred on (cx, cy), a one-pixel outline ring in one colour and the inside
// in another. A pixel belongs to the disc when its centre lies within r of
// the disc's centre, which is first put on a whole pixel. Everything outside
// the image is clipped, so any centre and radius are safe.
#include <QImage>

#include <vector>

namespace discs {

// Colours as the body table stores them (red in the low byte, blue in the
// third) to the raster's form.
QRgb FromBodyColor(int32_t rgb);

// Paints discs into one 32-bit image. The spans of the last radius are kept,
// so a frame of many discs of one size computes them once.
class DiscPainter {
public:
    explicit DiscPainter(QImage& img);
    // Draws nothing for a centre or radius that is not finite, a negative
    // radius or one above MaxRadius.
    void Fill(double cx, double cy, double r, QRgb fill, QRgb outline);

private:
    // Half-widths of one row of the disc and of its inside (-1: no pixel).
    struct RowSpan {
        int outer, inner;
    };
    void Prepare(double r);
    void Row(int y, int x0, int x1, QRgb c);

    QRgb* bits_ = nullptr;
    qsizetype stride_ = 0;  // pixels per row
    int w_ = 0, h_ = 0;
    double r_ = -1;
    int reach_ = 0;  // rows above and below the centre
    std::vector<RowSpan> spans_;
};

// The largest radius drawn at all.
inline constexpr double MaxRadius = 1e6;

// One disc (a painter for a single call).
void FillDisc(QImage& img, double cx, double cy, double r, QRgb fill, QRgb outline);

}  // namespace discs
