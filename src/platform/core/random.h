#pragma once
// The program's one source of random numbers. Everything that draws goes
// through here, so a test can pin the seed and get the same sequence every run.
#include <cstdint>
#include <optional>

namespace platform {

// A uniform draw r with 0 <= r < 1, in single precision.
float Rnd();
// Restarts the sequence from seed.
void Randomize(uint32_t seed);
// Restarts the sequence from the seconds since local midnight; a pinned seed
// (below) takes their place.
void RandomizeFromTimeOfDay();
// Tests: every later RandomizeFromTimeOfDay uses this seed; nothing restores
// the clock. Also reseeds at once.
void PinRandomSeed(std::optional<uint32_t> seed);

}  // namespace platform
