#pragma once
// The two autopilot commands that add bodies: "Release Probe" launches one
// body from an existing one, "Create Objects" adds a batch on orbits about a
// reference body. Both check everything first and only then add bodies, so
// a command that cannot be carried out leaves the body table as it was.
#include <string>
#include <string_view>

namespace engine {

struct BodiesAdded {
    int first = 0;    // index of the first new body (0 when none)
    int created = 0;  // how many were added
    // Empty when the command went ahead; otherwise why nothing was added.
    std::string refusal;
};

// A Release Probe line (read as if padded to 255 characters). The probe
// starts touching the releaser on the line given by azimuth and altitude and
// leaves it at 1.1 times the escape speed of the pair. Refused when the
// releaser names no body, the table is full, or the speed cannot be formed.
BodiesAdded ReleaseProbe(std::string_view line);

// A Create Objects line: the batch its parameter block describes, each value
// spread evenly by its percentage with one draw of the platform generator
// per value (mass, semi-major axis, eccentricity, inclination, argument of
// periapsis, ascending node, mean anomaly, size). Refused when the
// reference names no body that existed before the batch, the table has no
// room for the count, the mass unit is none of "Earth", "Jupiter", "Sun",
// "kg", or a value is not finite as stored (the mass after its scaling by
// the time step squared).
BodiesAdded CreateObjectsFromLine(std::string_view line);

// Every per-body field of slot i back to zero, off or empty.
void ClearBodySlot(int i);

}  // namespace engine
