// The built-in step must give exactly the same numbers, bit for bit, whatever
// is done to make it faster: a situation run through a few steps (merges,
// coincident bodies, massless and negative-size bodies included) is compared
// with a fingerprint taken from the straightforward pair loop.
#include <cstdint>
#include <cstring>
#include <random>

#include "engine/collisions.h"
#include "engine/gravity.h"
#include "support/engine_fixture.h"

namespace {

class BuiltInStepReference : public EngineTest {};

uint64_t Fingerprint() {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t k = 0; k < n; ++k) h = (h ^ b[k]) * 1099511628211ull;
    };
    const auto& t = Module1::Bodies;
    mix(&t.objects, sizeof t.objects);
    for (int i = 0; i <= t.objects; ++i) {
        for (const double v : {t.objx[i], t.objy[i], t.objz[i], t.objvx[i], t.objvy[i], t.objvz[i], t.objmass[i],
                               t.objsize[i]})
            mix(&v, sizeof v);
    }
    return h;
}

void Fill(int n, bool crowded) {
    std::mt19937_64 rng(n * 7 + (crowded ? 1 : 0));
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    const double spread = crowded ? 3e7 : 1e11;
    for (int i = 1; i <= n; ++i) {
        // Drawn one by one, last argument first: the order in which a call's
        // arguments are evaluated differs between compilers, and the
        // fingerprints were taken with this one.
        const double vz = 1e3 * u(rng), vy = 1e3 * u(rng), vx = 1e3 * u(rng);
        const double z = spread * u(rng), y = spread * u(rng), x = spread * u(rng);
        const int k = testsupport::AddBody("B" + std::to_string(i), 0, x, y, z, vx, vy, vz);
        // Some bodies attract nothing, some are not drawn (negative size).
        Module1::Bodies.objmass[k] = (i % 7 == 0) ? 0.0 : std::abs(u(rng)) * 300;
        Module1::Bodies.objsize[k] = (i % 5 == 0) ? -1e6 : std::abs(u(rng)) * 2e7;
    }
    // Two bodies at one point exert no force on each other.
    if (n >= 4) {
        Module1::Bodies.objx[4] = Module1::Bodies.objx[3];
        Module1::Bodies.objy[4] = Module1::Bodies.objy[3];
        Module1::Bodies.objz[4] = Module1::Bodies.objz[3];
    }
    Module1::Bodies.objx[0] = 5;
    Module1::Bodies.objvx[0] = -0.25;
}

TEST_F(BuiltInStepReference, StepsAreBitIdenticalToThePairLoop) {
    struct Case {
        int n;
        bool crowded;  // crowded: collisions and merges inside the step
        int steps;
        uint64_t fingerprint;
    };
    const Case cases[] = {
        {1, false, 3, 4750753216887391516ull},
        {2, false, 3, 3280552265476575672ull},
        {37, false, 5, 13889383099312725678ull},
        {37, true, 5, 7858474917875044295ull},
        {300, true, 3, 9796261470301206250ull},
        {301, false, 3, 3097347671896016629ull},
    };
    for (const int lanes : {1, 2, 4}) {
        for (const Case& c : cases) {
            const int used = engine::UseBuiltInStepLanes(lanes);
            Module1::ResetAllState();
            Fill(c.n, c.crowded);
            for (int s = 0; s < c.steps; ++s) {
                engine::BuiltInStep(Module1::Bodies, Module1::Collisions, &engine::HandleCollisions);
            }
            EXPECT_EQ(Fingerprint(), c.fingerprint) << "lanes=" << used << " n=" << c.n << " crowded=" << c.crowded << " objects now "
                                                    << Module1::Bodies.objects;
        }
    }
    engine::UseBuiltInStepLanes(0);
}

}  // namespace
