#pragma once
// Bodies put straight into the table for a test, in per-step units.
#include <string>

#include "engine/module1.h"

namespace testsupport {

// Appends a body with its name, mass, place and velocity; returns its index.
inline int AddBody(const std::string& name, double mass, double x, double y, double z, double vx = 0, double vy = 0,
                   double vz = 0) {
    auto& t = Module1::Bodies;
    const int i = ++t.objects;
    t.objname[i] = name;
    t.objmass[i] = mass;
    t.objx[i] = x;
    t.objy[i] = y;
    t.objz[i] = z;
    t.objvx[i] = vx;
    t.objvy[i] = vy;
    t.objvz[i] = vz;
    return i;
}

}  // namespace testsupport
