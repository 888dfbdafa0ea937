/*
 * Draws numbers from one Mersenne Twister in the shared Platform state, beside an optional pinned
 * seed that replaces the clock when reseeding.
 */
#include "platform/core/random.h"

#include <ctime>
#include <random>

#include "platform/core/platform_state.h"

namespace platform {
namespace {

std::mt19937& Generator() { return Platform.random; }

std::optional<uint32_t>& Pinned() { return Platform.pinnedSeed; }

uint32_t SecondsSinceMidnight() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return 0;
    return static_cast<uint32_t>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
}

}  // namespace

float Rnd() {
    // 24 random bits fill a float's mantissa exactly, so 1 is never reached.
    const uint32_t bits = Generator()() >> 8;
    // The factor is 2^-24, so the scaling is exact: the largest value, 16777215, gives the float
    // just below 1.
    return static_cast<float>(bits) * (1.0f / 16777216.0f);
}

void Randomize(uint32_t seed) { Generator().seed(seed); }

void RandomizeFromTimeOfDay() { Randomize(Pinned() ? *Pinned() : SecondsSinceMidnight()); }

// An empty seed clears the pin and leaves the running sequence where it is.
void PinRandomSeed(std::optional<uint32_t> seed) {
    Pinned() = seed;
    if (seed) Randomize(*seed);
}

}  // namespace platform
