// The loop library's step against the built-in step: same kicks to rounding,
// same collision lists, and bit-identical results whatever the thread count.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/gravity.h"
#include "engine/state.h"
#include "looplib/vorquel.h"

namespace looplib_test {

namespace {

// Bodies at rest in a cube of side 2e9 m, some of them with no or negative
// mass; diameters up to maxSize.
engine::BodyTable RandomSystem(int n, unsigned seed, double maxSize) {
    engine::BodyTable t;
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> pos(-1e9, 1e9);
    std::uniform_real_distribution<double> mass(0.0, 100.0);
    std::uniform_real_distribution<double> size(0.0, maxSize);
    t.objects = n;
    for (int i = 1; i <= n; ++i) {
        const double m = (i % 17 == 0) ? 0.0 : (i % 23 == 0 ? -mass(rng) : mass(rng));
        SetBody(t, i, m, pos(rng), pos(rng), pos(rng), size(rng));
    }
    SetBody(t, 0, 5.0, 1.5, -2.5, 3.5, 0.0);
    t.objvx[0] = 0.25;
    t.objvy[0] = -0.5;
    t.objvz[0] = 1.0;
    return t;
}

double Norm(double x, double y, double z) { return std::sqrt(x * x + y * y + z * z); }

// Checks the velocity change of every body (the tables start at rest) against
// the built-in step's, relative to the size of that change.
void ExpectSameKicks(const engine::BodyTable& lib, const engine::BodyTable& ref) {
    for (int i = 1; i <= ref.objects; ++i) {
        const double err = Norm(lib.objvx[i] - ref.objvx[i], lib.objvy[i] - ref.objvy[i],
                                lib.objvz[i] - ref.objvz[i]);
        const double size = Norm(ref.objvx[i], ref.objvy[i], ref.objvz[i]);
        EXPECT_LE(err, 1e-12 * size) << "body " << i;
    }
}

class LoopLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Lib().error.empty()) << Lib().error;
        for (int32_t k : {1, 2, 3}) {
            if (Lib().setKernel(k) == k) kernels_.push_back(k);
        }
        Lib().setKernel(0);
        Lib().setThreads(0);
    }
    void TearDown() override {
        if (!Lib().error.empty()) return;
        Lib().setKernel(0);
        Lib().setThreads(0);
    }
    std::vector<int32_t> kernels_;  // every kernel this processor can run
};

TEST_F(LoopLibrary, KicksAgreeWithBuiltInStepThenDrifts) {
    const engine::BodyTable start = RandomSystem(203, 42, 0.0);
    engine::BodyTable ref = start;
    engine::CollisionLists refLists;
    engine::BuiltInStep(ref, refLists, nullptr);

    for (int32_t kernel : kernels_) {
        SCOPED_TRACE("kernel " + std::to_string(kernel));
        Lib().setKernel(kernel);
        engine::BodyTable lib = start;
        engine::CollisionLists lists;
        EXPECT_EQ(RunLib(lib, lists), 0);
        ExpectSameKicks(lib, ref);
        // Positions move by the new velocity; the focus point by its own.
        for (int i = 0; i <= start.objects; ++i) {
            EXPECT_EQ(lib.objx[i], start.objx[i] + lib.objvx[i]) << i;
            EXPECT_EQ(lib.objy[i], start.objy[i] + lib.objvy[i]) << i;
            EXPECT_EQ(lib.objz[i], start.objz[i] + lib.objvz[i]) << i;
        }
        EXPECT_EQ(lib.objvx[0], start.objvx[0]);
        EXPECT_EQ(lists.CollisionA, refLists.CollisionA);  // no pairs: all 0
        EXPECT_EQ(lists.CollisionB, refLists.CollisionB);

        // Moving bodies get the same kick on top of their velocity.
        engine::BodyTable moving = start;
        std::mt19937_64 rng(7);
        std::uniform_real_distribution<double> vel(-3e4, 3e4);
        for (int i = 1; i <= start.objects; ++i) {
            moving.objvx[i] = vel(rng);
            moving.objvy[i] = vel(rng);
            moving.objvz[i] = vel(rng);
        }
        const engine::BodyTable movingStart = moving;
        RunLib(moving, lists);
        for (int i = 1; i <= start.objects; ++i) {
            EXPECT_EQ(moving.objvx[i], movingStart.objvx[i] + lib.objvx[i]) << i;
            EXPECT_EQ(moving.objvz[i], movingStart.objvz[i] + lib.objvz[i]) << i;
            EXPECT_EQ(moving.objy[i], movingStart.objy[i] + moving.objvy[i]) << i;
        }
    }
}

TEST_F(LoopLibrary, BitIdenticalWhateverTheThreadCount) {
    // 997 bodies: the last row block is partly empty; sizes large enough for
    // collisions in many rows.
    const engine::BodyTable start = RandomSystem(997, 3, 1.2e8);
    for (int32_t kernel : kernels_) {
        SCOPED_TRACE("kernel " + std::to_string(kernel));
        Lib().setKernel(kernel);
        Lib().setThreads(1);
        engine::BodyTable one = start;
        engine::CollisionLists oneLists;
        RunLib(one, oneLists);
        RunLib(one, oneLists);  // a second step from moved bodies
        ASSERT_GT(oneLists.CollisionA[1], 0) << "the system should have collisions";
        for (int32_t threads : {2, 3, 8, 0}) {
            SCOPED_TRACE("threads " + std::to_string(threads));
            Lib().setThreads(threads);
            engine::BodyTable many = start;
            engine::CollisionLists manyLists;
            RunLib(many, manyLists);
            RunLib(many, manyLists);
            EXPECT_TRUE(SameBits(many.objvx, one.objvx));
            EXPECT_TRUE(SameBits(many.objvy, one.objvy));
            EXPECT_TRUE(SameBits(many.objvz, one.objvz));
            EXPECT_TRUE(SameBits(many.objx, one.objx));
            EXPECT_TRUE(SameBits(many.objy, one.objy));
            EXPECT_TRUE(SameBits(many.objz, one.objz));
            EXPECT_EQ(manyLists.CollisionA, oneLists.CollisionA);
            EXPECT_EQ(manyLists.CollisionB, oneLists.CollisionB);
        }
    }
}

// Twice as many threads as processors, in the build that pauses where threads
// meet: helpers lose their processor in the middle of steps and wake up to
// steps that have ended while the next one is being laid out. Every step must
// still end, with the same bits as on one thread.
TEST_F(LoopLibrary, ManyShortStepsWithThreadsMeetingAtEveryTurn) {
    const Vorquel& races = Races();
    ASSERT_TRUE(races.error.empty()) << races.error;
    const engine::BodyTable start = RandomSystem(200, 11, 5e7);
    constexpr int kSteps = 1500;
    engine::BodyTable one = start;
    engine::CollisionLists oneLists;
    for (int k = 0; k < kSteps; ++k) RunLib(one, oneLists);  // the usual build, all processors

    races.setThreads(static_cast<int32_t>(2 * std::max(1u, std::thread::hardware_concurrency())));
    engine::BodyTable many = start;
    engine::CollisionLists manyLists;
    for (int k = 0; k < kSteps; ++k) RunLib(races, many, manyLists, many.objects);
    EXPECT_TRUE(SameBits(many.objvx, one.objvx));
    EXPECT_TRUE(SameBits(many.objy, one.objy));
    EXPECT_TRUE(SameBits(many.objz, one.objz));
    EXPECT_EQ(manyLists.CollisionA, oneLists.CollisionA);
}

TEST_F(LoopLibrary, CollisionListsHoldLowerBodyOrderHigherIndexFirst) {
    // Diameters 1.2, unit spacing: pairs (1,2), (1,4), (2,5), (3,4) touch.
    engine::BodyTable t;
    t.objects = 5;
    SetBody(t, 1, 0.0, 0, 0, 0, 1.2);
    SetBody(t, 2, 0.0, 1, 0, 0, 1.2);
    SetBody(t, 3, 0.0, 0, 2, 0, 1.2);
    SetBody(t, 4, 0.0, 0, 1, 0, 1.2);
    SetBody(t, 5, 0.0, 2, 0, 0, 1.2);
    for (int32_t kernel : kernels_) {
        SCOPED_TRACE("kernel " + std::to_string(kernel));
        Lib().setKernel(kernel);
        engine::BodyTable lib = t;
        engine::CollisionLists lists;
        lists.CollisionA.fill(-7);  // left over from an earlier batch
        lists.CollisionB.fill(-7);
        RunLib(lib, lists);
        const std::vector<int32_t> a{2, 4, 5, 4}, b{1, 1, 2, 3};
        for (std::size_t k = 0; k < a.size(); ++k) {
            EXPECT_EQ(lists.CollisionA[k + 1], a[k]) << k + 1;
            EXPECT_EQ(lists.CollisionB[k + 1], b[k]) << k + 1;
        }
        for (int k = 5; k <= engine::MaxCollisionPairs; ++k) {
            EXPECT_EQ(lists.CollisionA[static_cast<std::size_t>(k)], 0) << k;
            EXPECT_EQ(lists.CollisionB[static_cast<std::size_t>(k)], 0) << k;
        }
    }
}

TEST_F(LoopLibrary, ContactNeedsCentresCloserThanMeanDiameter) {
    struct Case {
        double distance;
        bool collides;
    };
    // Diameters 2 m and 4 m: contact below 3 m only.
    for (const Case c : {Case{2.9, true}, Case{3.0, false}, Case{0.0, true}, Case{3.1, false}}) {
        for (int32_t kernel : kernels_) {
            SCOPED_TRACE("distance " + std::to_string(c.distance) + " kernel " + std::to_string(kernel));
            Lib().setKernel(kernel);
            engine::BodyTable t;
            t.objects = 2;
            SetBody(t, 1, 1.0, 1e3, 0, 0, 2.0);
            SetBody(t, 2, 1.0, 1e3, c.distance, 0, 4.0);
            engine::CollisionLists lists;
            RunLib(t, lists);
            EXPECT_EQ(lists.CollisionA[1], c.collides ? 2 : 0);
            EXPECT_EQ(lists.CollisionB[1], c.collides ? 1 : 0);
            EXPECT_EQ(lists.CollisionA[2], 0);
        }
    }
}

TEST_F(LoopLibrary, CollisionListsMatchBuiltInStepAndKeepTheFirstHundred) {
    struct Case {
        const char* name;
        engine::BodyTable start;
    };
    // A cluster of 16 touching bodies has 120 pairs; the random system has a
    // few dozen pairs spread over many rows; in the crowd, bodies 260 to 272
    // and 385 to 1000 all overlap: hundreds of thousands of pairs, found many
    // rows at a time in units of rows and columns that hold far more than a
    // hundred, and the first hundred (body 260 with the next 100 of the crowd)
    // span two of those units.
    engine::BodyTable cluster;
    cluster.objects = 16;
    for (int i = 1; i <= 16; ++i) SetBody(cluster, i, 1e-3, 0.01 * i, -0.02 * i, 0.005 * i * i, 10.0);
    engine::BodyTable crowd;
    crowd.objects = 1000;
    for (int i = 1; i <= 1000; ++i) {
        if ((i >= 260 && i <= 272) || i >= 385)
            SetBody(crowd, i, 1e-3, 0.5 * (i % 13), 0.25 * (i % 7), 0.1 * (i % 5), 1e3);
        else
            SetBody(crowd, i, 1e-3, 1e9 * i, 0, 0, 1.0);
    }
    const std::vector<Case> cases{
        {"cluster", cluster}, {"random", RandomSystem(600, 11, 6e7)}, {"crowd", crowd}};
    for (const Case& c : cases) {
        engine::BodyTable ref = c.start;
        engine::CollisionLists refLists;
        engine::BuiltInStep(ref, refLists, nullptr);
        ASSERT_GT(refLists.CollisionA[1], 0) << c.name;
        for (int32_t kernel : kernels_) {
            SCOPED_TRACE(std::string(c.name) + " kernel " + std::to_string(kernel));
            Lib().setKernel(kernel);
            engine::BodyTable lib = c.start;
            engine::CollisionLists lists;
            lists.CollisionA.fill(99);
            lists.CollisionB.fill(99);
            RunLib(lib, lists);
            for (int k = 1; k <= engine::MaxCollisionPairs; ++k) {
                const auto uk = static_cast<std::size_t>(k);
                EXPECT_EQ(lists.CollisionA[uk], refLists.CollisionA[uk]) << k;
                EXPECT_EQ(lists.CollisionB[uk], refLists.CollisionB[uk]) << k;
            }
            EXPECT_EQ(lists.CollisionCount, 0);  // the library keeps no count
        }
        if (std::string(c.name) == "cluster") {
            EXPECT_EQ(refLists.CollisionCount, 120);
        }
    }
}

TEST_F(LoopLibrary, FocusPointDriftsButTakesNoPart) {
    engine::BodyTable t;
    t.objects = 2;
    // The focus point is heavy, large and 10 m from body 1.
    SetBody(t, 0, 1e6, 10, 20, 40, 1e9);
    t.objvx[0] = 1;
    t.objvy[0] = 2;
    t.objvz[0] = 3;
    SetBody(t, 1, 0.0, 10, 20, 30, 1e9);
    SetBody(t, 2, 0.0, 1e12, 0, 0, 0);
    for (int32_t kernel : kernels_) {
        SCOPED_TRACE("kernel " + std::to_string(kernel));
        Lib().setKernel(kernel);
        engine::BodyTable lib = t;
        engine::CollisionLists lists;
        RunLib(lib, lists);
        EXPECT_EQ(lib.objx[0], 11);
        EXPECT_EQ(lib.objy[0], 22);
        EXPECT_EQ(lib.objz[0], 43);
        EXPECT_EQ(lib.objvx[0], 1);
        // Only the focus point has mass, and it pulls nothing.
        EXPECT_EQ(lib.objvz[1], 0);
        EXPECT_EQ(lib.objvx[2], 0);
        EXPECT_EQ(lists.CollisionA[1], 0);
    }
}

TEST_F(LoopLibrary, BodyWithoutPositiveMassIsPulledButPullsNothing) {
    for (const double lightMass : {0.0, -2.0}) {
        for (int32_t kernel : kernels_) {
            SCOPED_TRACE("mass " + std::to_string(lightMass) + " kernel " + std::to_string(kernel));
            Lib().setKernel(kernel);
            engine::BodyTable t;
            t.objects = 2;
            SetBody(t, 1, lightMass, 0, 0, 0, 0);
            SetBody(t, 2, 2.0, 1e7, 0, 0, 0);
            engine::CollisionLists lists;
            RunLib(t, lists);
            const double expected = 2.0 * engine::EarthMu / 1e14;
            EXPECT_NEAR(t.objvx[1], expected, 1e-15 * expected);
            EXPECT_EQ(t.objvy[1], 0);
            EXPECT_EQ(t.objvz[1], 0);
            EXPECT_EQ(t.objvx[2], 0);
            EXPECT_EQ(t.objx[2], 1e7);
        }
    }
}

TEST_F(LoopLibrary, CoincidentBodiesExertNothingOnEachOther) {
    engine::BodyTable start;
    start.objects = 3;
    SetBody(start, 1, 3.0, 5, 5, 5, 1.0);
    SetBody(start, 2, 4.0, 5, 5, 5, 1.0);
    SetBody(start, 3, 1.0, 1e7, -2e7, 5, 1.0);
    engine::BodyTable ref = start;
    engine::CollisionLists refLists;
    engine::BuiltInStep(ref, refLists, nullptr);
    for (int32_t kernel : kernels_) {
        SCOPED_TRACE("kernel " + std::to_string(kernel));
        Lib().setKernel(kernel);
        engine::BodyTable lib = start;
        engine::CollisionLists lists;
        RunLib(lib, lists);
        for (int i = 1; i <= 3; ++i) {
            EXPECT_TRUE(std::isfinite(lib.objvx[i]) && std::isfinite(lib.objvy[i]) &&
                        std::isfinite(lib.objvz[i]))
                << i;
        }
        ExpectSameKicks(lib, ref);
        EXPECT_EQ(lists.CollisionA[1], 2);
        EXPECT_EQ(lists.CollisionB[1], 1);
        EXPECT_EQ(lists.CollisionA[2], 0);
    }
}

TEST_F(LoopLibrary, BodiesTooFarApartToSquareTheDistanceExertNothing) {
    // 1e200 m squared overflows; the built-in step divides by an infinite r.
    for (int32_t kernel : kernels_) {
        SCOPED_TRACE("kernel " + std::to_string(kernel));
        Lib().setKernel(kernel);
        engine::BodyTable t;
        t.objects = 2;
        SetBody(t, 1, 1.0, 0, 0, 0, 0);
        SetBody(t, 2, 1.0, 1e200, 0, 0, 0);
        engine::CollisionLists lists;
        RunLib(t, lists);
        EXPECT_EQ(t.objvx[1], 0);
        EXPECT_EQ(t.objvx[2], 0);
    }
}

TEST_F(LoopLibrary, CountOutsideTheTable) {
    engine::BodyTable start;
    SetBody(start, 0, 0.0, 1, 1, 1, 0);
    start.objvx[0] = 2;
    SetBody(start, 1, 1.0, 0, 0, 0, 5);
    SetBody(start, 2, 1.0, 1, 0, 0, 5);
    start.objvx[1] = 4;

    // No bodies: only the focus point moves, as in the built-in step.
    engine::BodyTable none = start;
    engine::CollisionLists lists;
    lists.CollisionA.fill(3);
    lists.CollisionB.fill(3);
    EXPECT_EQ(RunLib(none, lists, 0), 0);
    EXPECT_EQ(none.objx[0], 3);
    EXPECT_EQ(none.objx[1], 0);
    EXPECT_EQ(none.objvx[2], 0);
    for (int k = 1; k <= engine::MaxCollisionPairs; ++k) {
        EXPECT_EQ(lists.CollisionA[static_cast<std::size_t>(k)], 0) << k;
        EXPECT_EQ(lists.CollisionB[static_cast<std::size_t>(k)], 0) << k;
    }

    // A negative count moves nothing at all, and still leaves no stale pairs.
    engine::BodyTable negative = start;
    lists.CollisionA.fill(3);
    lists.CollisionB.fill(3);
    EXPECT_EQ(RunLib(negative, lists, -4), 0);
    EXPECT_EQ(negative.objx[0], 1);
    EXPECT_EQ(negative.objx[1], 0);
    EXPECT_EQ(lists.CollisionA[1], 0);
    EXPECT_EQ(lists.CollisionB[100], 0);

    // A missing table is refused without touching the others.
    engine::BodyTable missing = start;
    EXPECT_EQ(Lib().run(2, missing.objmass.data(), nullptr, missing.objy.data(), missing.objz.data(),
                        missing.objvx.data(), missing.objvy.data(), missing.objvz.data(),
                        missing.objsize.data(), lists.CollisionA.data(), lists.CollisionB.data()),
              -1);
    EXPECT_EQ(missing.objvx[1], 4);
}

TEST_F(LoopLibrary, CountAboveTheTableIsCutToItsLastBody) {
    // Tables one slot longer than the body table, the extra slot marked.
    const std::size_t slots = engine::BodySlots + 1;
    std::vector<double> mass(slots, 0.0), x(slots), y(slots, 0.0), z(slots, 0.0);
    std::vector<double> vx(slots, 1.0), vy(slots, 0.0), vz(slots, 0.0), size(slots, 0.0);
    std::array<int32_t, engine::MaxCollisionPairs + 1> a{}, b{};
    for (std::size_t i = 0; i < slots; ++i) x[i] = static_cast<double>(i) * 1e6;
    EXPECT_EQ(Lib().run(20000, mass.data(), x.data(), y.data(), z.data(), vx.data(), vy.data(),
                        vz.data(), size.data(), a.data(), b.data()),
              0);
    EXPECT_EQ(x[engine::MaxBodyIndex], 1e10 + 1);
    EXPECT_EQ(x[engine::BodySlots], 10001e6);  // beyond the table: untouched
    EXPECT_EQ(vx[engine::MaxBodyIndex], 1.0);
}

}  // namespace
}  // namespace looplib_test
