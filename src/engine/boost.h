#pragma once
// Instant velocity changes given by hand from a thrust box: the body's thrust
// direction is set (prograde, retrograde, toward or away from a reference
// body, or a custom azimuth and altitude) and the boost is added along it at
// once. Every step reports whether it acted; a step that cannot form its
// direction (no relative velocity or distance, a body that is its own
// reference, an angle beyond single precision, an index that is no body)
// changes nothing. The boost's magnitude is never stored in ObjThrust, so an
// engine level set elsewhere survives a manual boost.
#include <cstdint>

namespace engine {

// The custom direction's working values a thrust box keeps: the angles in
// radians (single precision) and their sines and cosines.
struct CustomAngles {
    float theta = 0, phi = 0;
    double sinTheta = 0, cosTheta = 1, sinPhi = 0, cosPhi = 1;
};

// The simulation's value of pi for the custom direction.
inline constexpr double BoostPi = 3.14159265358979;

}  // namespace engine

namespace Module1 {

// The thrust direction of body i along its velocity relative to body j.
bool SetProgradeDirection(int i, int j);
// Adds n m/s to body i's velocity along its current thrust direction.
bool ApplyBoost(int i, int n);

// The box's boosts: direction set, then the boost added along it. Nothing
// happens when the direction cannot be formed.
bool BoostPrograde(int i, int j, int n);
bool BoostRetrograde(int i, int j, int n);
bool BoostToward(int i, int j, int n);
bool BoostAway(int i, int j, int n);

// The thrust direction of body i from an azimuth and an altitude in degrees:
// azimuth 0 along -x, 90 along +y, altitude 90 along +z. The working values
// go to angles when it acts.
bool SetCustomDirection(int i, double azimuthDegrees, double altitudeDegrees, engine::CustomAngles& angles);
bool BoostCustom(int i, double azimuthDegrees, double altitudeDegrees, int n, engine::CustomAngles& angles);

}  // namespace Module1
