#pragma once
#include "engine/state.h"

namespace engine {

// Gravitational parameter of one Earth mass, m^3/s^2.
inline constexpr double EarthMu = 398600432896939.0;

// The built-in gravitation step (kick, then drift) on the table in place:
// every unordered pair of bodies 1..objects once, both velocity changes at the
// visit, then every position 0..objects advanced by its velocity. Pairs closer
// than the mean of their diameters are recorded in the collision lists; after
// the pairs of one outer body, a non-empty batch is handed to handleBatch
// (which may delete bodies; the loop takes the table as it then stands).
// handleBatch may be nullptr: the batch is then left in the lists.
void BuiltInStep(BodyTable& t, CollisionLists& c, void (*handleBatch)());

// The step takes partners 4 (AVX), 2 (SSE2) or 1 at a time, the widest the
// processor has by default; every width gives the same bits. Tests choose a
// width to check that (0: the widest again); returns the width now in use.
int UseBuiltInStepLanes(int lanes);

}  // namespace engine
