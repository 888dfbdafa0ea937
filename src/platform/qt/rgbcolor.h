#pragma once
// Colours as the program stores them (red in the low byte, blue in the
// third) and as Qt paints them.
#include <QColor>
#include <QPalette>
#include <QWidget>

#include <cstdint>

namespace platform {

// The plain colours the instruments mark values with, in the stored order.
inline constexpr uint32_t kRgbWhite = 0xFFFFFFu;
inline constexpr uint32_t kRgbGreen = 0x00FF00u;

inline QColor FromRgb(int32_t rgb) {
    const auto u = static_cast<uint32_t>(rgb);
    return QColor(static_cast<int>(u & 0xFF), static_cast<int>((u >> 8) & 0xFF), static_cast<int>((u >> 16) & 0xFF));
}

inline int32_t ToRgb(const QColor& c) {
    return static_cast<int32_t>(static_cast<uint32_t>(c.red()) | (static_cast<uint32_t>(c.green()) << 8) |
                                (static_cast<uint32_t>(c.blue()) << 16));
}

// Gives one colour of w's palette (its text, its background) an RGB value.
inline void SetPaletteColor(QWidget* w, QPalette::ColorRole role, int32_t rgb) {
    QPalette p = w->palette();
    p.setColor(role, FromRgb(rgb));
    w->setPalette(p);
}

}  // namespace platform
