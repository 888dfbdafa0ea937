#pragma once
// The arithmetic of the main window's picture, free of any window: disc
// radius, projection of a body onto the drawing area, the rotating frame's
// turn and the barycentre of the focus body's system. All screen values are
// in pixels.
#include <cmath>

#include "engine/state.h"

namespace viewmath {

inline constexpr double Pi = 3.14159265358979;
inline constexpr double TwoPi = 6.28318530717958;

// Whole pixels the way the drawing rounds: the largest whole number not
// above v + 0.5.
inline double RoundHalfUp(double v) { return std::floor(v + 0.5); }

struct RadiusRules {
    double scalePixel = 0;
    bool exaggerate = false;
    double exaggerationFactor = 10;
    double minObjectSize = 2;
};
inline constexpr double MaxDiscRadius = 4000;

// Disc radius of a body of diameter objsize (metres).
inline double DiscRadius(double objsize, const RadiusRules& rules) {
    double r = objsize * rules.scalePixel / 2;
    if (rules.exaggerate) {
        r = r * rules.exaggerationFactor;
        if (r < rules.exaggerationFactor) r = rules.exaggerationFactor;
    }
    if (r < rules.minObjectSize) r = rules.minObjectSize;
    if (r > MaxDiscRadius) r = MaxDiscRadius;
    return r;
}

struct Projection {
    double scalePixel = 0;
    double offsetX = 0, offsetY = 0, offsetZ = 0;  // view centre, pixels
    double tiltH = 0;
    float tiltV = 0;
    double percentageXZ = 0, percentageYZ = 0;
    double centerX = 0, centerY = 0;  // view centre on the screen
};

struct ScreenPoint {
    double x = 0, y = 0;
};

// Screen position of a body at (px, py, pz) metres, before any rotation.
inline ScreenPoint Project(double px, double py, double pz, const Projection& p) {
    const double X = RoundHalfUp(px * p.scalePixel - p.offsetX);
    const double Y = RoundHalfUp(py * p.scalePixel - p.offsetY);
    const double Z = RoundHalfUp(pz * p.scalePixel - p.offsetZ);
    const double a = std::fabs(p.tiltH);
    const double b = static_cast<double>(std::fabs(p.tiltV));
    const double Yt = (1 - b) * Z + b * Y;
    const double Zt = (1 - b) * Y + b * Z;
    const double Xt = (1 - a) * X + a * Zt;
    ScreenPoint s;
    s.x = p.percentageXZ < 0 ? p.centerX + Xt : p.centerX - Xt;
    s.y = p.percentageYZ < 0 ? p.centerY + Yt : p.centerY - Yt;
    return s;
}

// Turns p by angle (radians) about (cx, cy) the way the rotating frame does.
ScreenPoint RotateAbout(ScreenPoint p, double angle, double cx, double cy);

// The share of one body of a frame's turn: the frame's angle moves by this
// for each body drawn. False when the period gives no usable turn (0, not
// finite) or there are no bodies; the frame then stands still.
bool RotationStepPerBody(double rotatingPeriod, int objects, double timescale, double& step);
// The turn of a call that draws no frame.
bool RotationStepPerCall(double rotatingPeriod, double timescale, double& step);

struct Centre {
    double x = 0, y = 0, z = 0;  // metres
    double mass = 0;
};

// Running mass-weighted centre of body focus and its system members
// (members[1..count]). Members outside the table are left out.
Centre Barycentre(const engine::BodyTable& t, int focus, const engine::BodyArray<int16_t>& members,
                  int count);

}  // namespace viewmath
