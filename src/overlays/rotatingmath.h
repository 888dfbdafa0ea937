#pragma once
// The rotating frame's arithmetic without windows: the two-click
// calibration of its period and the place of the floating focus point for a
// click on the drawing area.
#include <optional>

namespace overlays {

inline constexpr double kPi = 3.14159265358979323846;

// A click's direction from the centre, counterclockwise on the screen from
// the rightward direction (y runs downward): pi/2 straight above, pi to the
// left, 3pi/2 below. Nothing for a click on the centre's row.
std::optional<double> ClickAngle(double x, double y, double cx, double cy);

// The calibrated period after clicks (x2, y2) at time t2 and then (x1, y1)
// at t1 about the centre (cx, cy): P - P^2 dA / (2 pi dt), the angle change
// dA taken into (-pi, pi] (and 1e-9 for none). Nothing when a click lies on
// the centre's row, the two times are the same, or the result is not a
// positive finite number of seconds.
std::optional<double> CalibratedPeriod(double P, double x1, double y1, double t1, double x2, double y2, double t2,
                                       double cx, double cy);

// The floating focus point for a release at (X, Y) on a drawing area SW x
// SH pixels, zoom SP pixels per metre, tilt blend P and view centre
// (OffsetX, OffsetY): FloatX/Y/Z and body 0's position. Nothing for a zoom
// that gives no finite place.
struct FloatingPlacement {
    double FloatX = 0, FloatY = 0, FloatZ = 0;
    double x = 0, y = 0, z = 0;
};
std::optional<FloatingPlacement> PlaceFloatingPoint(double X, double Y, double SW, double SH, double SP, double P,
                                                    double OffsetX, double OffsetY);

}  // namespace overlays
