#pragma once
// A unit of work of the loop library's step: what it reads, which rows and
// columns it covers, and the sums a thread makes for it, with the sizes they
// are built for.
#include <cstdint>
#include <utility>
#include <vector>

namespace vorquel {

constexpr int kMaxIndex = 10000;   // bodies occupy 1..kMaxIndex, 0 is the focus point
constexpr int kMaxPairs = 100;     // collision list entries 1..kMaxPairs
constexpr int kMinGroups = 8;
constexpr int kMaxGroups = 16;
constexpr int kChunk = 32;  // rows a kernel holds at once; group sizes are multiples of it
constexpr int kMaxSide = ((kMaxIndex + kMaxGroups - 1) / kMaxGroups + kChunk - 1) / kChunk * kChunk;
constexpr int kMaxUnits = kMaxGroups * (kMaxGroups + 1) / 2;
// Input tables hold bodies 1..groups*side and a chunk past them.
constexpr int kPadded = 1 + kMaxGroups * kMaxSide + kChunk;

// What every unit of one step reads: copies of the bodies' places, sizes and
// attracting parameters (0 for bodies that attract nothing).
struct Input {
    int n = 0;
    const double* x = nullptr;
    const double* y = nullptr;
    const double* z = nullptr;
    const double* size = nullptr;
    const double* mu = nullptr;
    double maxSize = 0.0;
};

// The rows [r0, r0 + side) against the columns [c0, c0 + side); on the
// diagonal (r0 == c0) each pair inside the group once.
struct UnitSpan {
    int r0 = 0;
    int c0 = 0;
    int side = 0;
    bool diagonal = false;
};

// One thread's sums for a unit; nothing shared is written until the unit is
// published. On the diagonal both sides go into the row sums.
struct Private {
    alignas(64) double rx[kMaxSide + kChunk], ry[kMaxSide + kChunk], rz[kMaxSide + kChunk];
    alignas(64) double cx[kMaxSide + kChunk], cy[kMaxSide + kChunk], cz[kMaxSide + kChunk];
    alignas(64) double bound[kMaxSide + kChunk];
    std::vector<std::pair<int32_t, int32_t>> pairs;  // (lower, higher)
    // Pairs from here on in (lower, higher) order cannot reach the lists:
    // the unit already holds kMaxPairs that come before them.
    std::pair<int32_t, int32_t> cutoff{INT32_MAX, INT32_MAX};
    int r0 = 0, side = 0;  // the unit's rows
};

using UnitFn = void (*)(const Input&, const UnitSpan&, Private&);

}  // namespace vorquel
