// Crowds with far more touching pairs than the collision lists hold: the
// library's lists must be the built-in step's, pair for pair, whatever the
// kernel, the thread count, the step before, and wherever the crowd sits
// among the library's groups of bodies.
//
// The library keeps at most a hundred pairs of each unit of work and stops
// testing pairs that cannot come before them, so a fault there loses or adds
// pairs only when the first hundred of the whole step lie in a unit that
// finds hundreds, and only for some orders in which a kernel finds them.
// The layouts below put the first hundred in such units: points (bodies with
// no size, which touch only bodies with one) in one group against balls in a
// later group, so that one unit of rows and columns holds every early pair,
// and crowds that straddle group boundaries or end in a last, partly empty
// group. Positions and sizes are random, so the pairs of a row are scattered
// over its columns instead of forming a block.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/gravity.h"
#include "engine/state.h"
#include "looplib/vorquel.h"

namespace looplib_test {

namespace {

// Bodies first..last scattered in the layout's cube, diameters drawn from
// [sizeMin, sizeMax]; 0 and 0 make points.
struct Crowd {
    int first;
    int last;
    double sizeMin;
    double sizeMax;
};

struct Layout {
    const char* name;
    int n;
    double box;       // side of the cube the crowds share, m
    double loneSize;  // diameter of every body outside the crowds, strung out 1e9 m apart
    std::vector<Crowd> crowds;
    unsigned seed;
};

engine::BodyTable Build(const Layout& l) {
    engine::BodyTable t;
    t.objects = l.n;
    std::mt19937_64 rng(l.seed);
    std::uniform_real_distribution<double> pos(-l.box / 2, l.box / 2);
    std::uniform_real_distribution<double> mass(1e-6, 1e-3);
    for (int i = 1; i <= l.n; ++i) SetBody(t, i, mass(rng), 1e9 * i, -5e8 * i, 0, l.loneSize);
    for (const Crowd& c : l.crowds) {
        std::uniform_real_distribution<double> size(c.sizeMin, c.sizeMax);
        for (int i = c.first; i <= c.last; ++i) {
            const double x = pos(rng), y = pos(rng), z = pos(rng);
            SetBody(t, i, mass(rng), x, y, z, c.sizeMax > 0 ? size(rng) : 0.0);
        }
    }
    return t;
}

// The first place where two collision lists differ, or "" when they agree.
std::string FirstDifference(const engine::CollisionLists& got, const engine::CollisionLists& want) {
    for (int k = 1; k <= engine::MaxCollisionPairs; ++k) {
        const auto uk = static_cast<std::size_t>(k);
        if (got.CollisionA[uk] != want.CollisionA[uk] || got.CollisionB[uk] != want.CollisionB[uk]) {
            std::ostringstream s;
            s << "entry " << k << ": (" << got.CollisionB[uk] << ", " << got.CollisionA[uk]
              << ") instead of (" << want.CollisionB[uk] << ", " << want.CollisionA[uk] << ")";
            return s.str();
        }
    }
    return "";
}

// Group sizes as the library makes them: 32 bodies a group up to 256 bodies,
// 64 at 257, 256 from 2048 to 4096, 640 at 10000; below 192 bodies a step
// runs on one thread.
std::vector<Layout> Layouts() {
    return {
        {"191 bodies, one thread: points against balls in the last, partial group",
         191, 2.4, 0.0, {{33, 64, 0, 0}, {161, 191, 1.5, 2.5}}, 1},
        {"192 bodies: balls across four groups",
         192, 2.6, 1.0, {{20, 120, 0.5, 1.5}}, 2},
        {"256 bodies: points in the first group against balls in the last",
         256, 2.0, 0.0, {{1, 32, 0, 0}, {225, 256, 1.0, 2.5}}, 3},
        {"257 bodies: balls reaching into a last group of one body",
         257, 2.2, 1.0, {{190, 257, 0.8, 1.6}}, 4},
        {"2048 bodies: points against balls, and balls across a group boundary",
         2048, 4.0, 0.0, {{230, 300, 0.5, 2.0}, {301, 511, 0, 0}, {1600, 2048, 0.5, 2.5}}, 5},
        {"2049 bodies: balls reaching into a last group of one body",
         2049, 5.0, 1.0, {{1800, 2049, 0.5, 1.5}}, 6},
        {"2300 bodies: points against balls in a partly filled last group",
         2300, 3.0, 0.0, {{1030, 1100, 0, 0}, {2100, 2300, 1.0, 2.0}}, 7},
        {"4096 bodies: sparse points against dense balls",
         4096, 4.0, 1.0, {{3000, 3100, 0, 0}, {3800, 4096, 0.5, 2.5}}, 8},
        {"10000 bodies: points against balls across a group boundary",
         10000, 5.0, 0.0, {{5000, 5200, 0, 0}, {6300, 6500, 1.0, 3.0}}, 9},
    };
}

// Balls of one diameter on a line, a metre apart, and points beside the line:
// a point touches the balls within `reach` of it, so each point's partners
// are a run of consecutive balls and the number of pairs is exact.
struct Line {
    const char* name;
    int n;
    int firstBall;  // balls firstBall..firstBall+255 at x = 0..255
    int reach;      // in balls either side
    std::vector<std::pair<int, int>> points;  // body, x
};

engine::BodyTable Build(const Line& l) {
    engine::BodyTable t;
    t.objects = l.n;
    for (int i = 1; i <= l.n; ++i) SetBody(t, i, 1e-4, 1e9 * i, -5e8 * i, 0, 0.0);
    for (int j = 0; j < 256; ++j) SetBody(t, l.firstBall + j, 1e-4, j, 0, 0, 2.0 * l.reach + 1);
    // Off the line, and apart from each other so that no two bodies coincide.
    for (std::size_t k = 0; k < l.points.size(); ++k) {
        SetBody(t, l.points[k].first, 1e-4, l.points[k].second, 0.3, 1e-3 * static_cast<double>(k), 0.0);
    }
    return t;
}

// The library finds a unit's pairs a block of rows at a time, turning a few
// columns past the rows, and keeps a hundred whenever it holds four hundred.
// Each line below makes that happen while the partners of one body are
// still being found out of order, so a threshold that is a pair too early,
// compares the wrong way or ends that body's row early loses a pair of the
// first hundred. The body and the column where it fills up are put where
// the widest kernels take them (32 rows against 8 columns, 4 rows against 4).
std::vector<Line> Lines() {
    std::vector<std::pair<int, int>> wide{{8, 59}};  // balls 5..113, 99 of them before ball 104
    for (int b = 9; b <= 20; ++b) wide.emplace_back(b, -30);  // 25 balls each: 300 pairs
    std::vector<std::pair<int, int>> early{{1, 74}};  // balls 0..149
    for (int b = 2; b <= 8; ++b) early.emplace_back(b, -28);  // 48 balls each
    early.emplace_back(9, -63);  // 13 balls: with body 1's first 51, four hundred
    return {
        {"one body fills the unit at a column it meets first in its group of eight", 2048, 257, 54, wide},
        // Balls 53..203, 99 of them before ball 152; then 150 balls each: 300 pairs.
        {"one body fills the unit at a column it meets first in its group of four", 2048, 257, 75,
         {{6, 128}, {7, 74}, {8, 74}}},
        {"the unit fills up at a pair of a body with more partners to come", 2048, 257, 75, early},
    };
}

class CollisionCutoff : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Lib().error.empty()) << Lib().error;
        for (int32_t k : {1, 2, 3}) {
            if (Lib().setKernel(k) == k) kernels_.push_back(k);
        }
    }
    void TearDown() override {
        if (!Lib().error.empty()) return;
        Lib().setKernel(0);
        Lib().setThreads(0);
    }
    std::vector<int32_t> kernels_;  // every kernel this processor can run
};

TEST_F(CollisionCutoff, CrowdsGiveTheBuiltInStepsFirstHundredPairsAtEveryThreadCount) {
    for (const Layout& layout : Layouts()) {
        const engine::BodyTable start = Build(layout);
        engine::BodyTable ref = start;
        engine::CollisionLists refLists;
        engine::BuiltInStep(ref, refLists, nullptr);
        // Hundreds of pairs, so that units of work fill up and stop testing.
        ASSERT_GT(refLists.CollisionCount, 4 * engine::MaxCollisionPairs) << layout.name;
        for (int32_t kernel : kernels_) {
            Lib().setKernel(kernel);
            engine::BodyTable one;
            for (int32_t threads : {1, 2, 3, 8, 0}) {
                SCOPED_TRACE(std::string(layout.name) + ", kernel " + std::to_string(kernel) +
                             ", threads " + std::to_string(threads));
                Lib().setThreads(threads);
                engine::BodyTable lib = start;
                engine::CollisionLists lists;
                lists.CollisionA.fill(-1);
                lists.CollisionB.fill(-1);
                RunLib(lib, lists);
                EXPECT_EQ(FirstDifference(lists, refLists), "");
                if (threads == 1) {
                    one = lib;
                } else {
                    EXPECT_TRUE(SameBits(lib.objvx, one.objvx) && SameBits(lib.objvy, one.objvy) &&
                                SameBits(lib.objvz, one.objvz) && SameBits(lib.objx, one.objx));
                }
            }
        }
    }
}

TEST_F(CollisionCutoff, UnitsThatFillUpWhileABodysPartnersAreStillBeingFound) {
    for (const Line& line : Lines()) {
        const engine::BodyTable start = Build(line);
        engine::BodyTable ref = start;
        engine::CollisionLists refLists;
        engine::BuiltInStep(ref, refLists, nullptr);
        ASSERT_GT(refLists.CollisionCount, 4 * engine::MaxCollisionPairs) << line.name;
        for (int32_t kernel : kernels_) {
            Lib().setKernel(kernel);
            for (int32_t threads : {1, 0}) {
                SCOPED_TRACE(std::string(line.name) + ", kernel " + std::to_string(kernel) + ", threads " +
                             std::to_string(threads));
                Lib().setThreads(threads);
                engine::BodyTable lib = start;
                engine::CollisionLists lists;
                RunLib(lib, lists);
                EXPECT_EQ(FirstDifference(lists, refLists), "");
            }
        }
    }
}

// A step remembers nothing of the pairs of the one before: a crowd of late
// bodies after a crowd of early ones, and back.
TEST_F(CollisionCutoff, NothingOfTheStepBeforeLimitsTheNextOnesPairs) {
    const Layout early{"early", 2048, 3.0, 1.0, {{1, 400, 0.5, 1.5}}, 21};
    const Layout late{"late", 2048, 3.0, 1.0, {{1500, 2048, 0.5, 1.5}}, 22};
    const Layout* const order[] = {&early, &late, &early, &late};
    for (int32_t kernel : kernels_) {
        Lib().setKernel(kernel);
        for (int32_t threads : {1, 3, 0}) {
            Lib().setThreads(threads);
            for (const Layout* l : order) {
                SCOPED_TRACE(std::string(l->name) + ", kernel " + std::to_string(kernel) + ", threads " +
                             std::to_string(threads));
                engine::BodyTable ref = Build(*l);
                engine::BodyTable lib = ref;
                engine::CollisionLists refLists, lists;
                engine::BuiltInStep(ref, refLists, nullptr);
                RunLib(lib, lists);
                EXPECT_EQ(FirstDifference(lists, refLists), "");
            }
        }
    }
}

}  // namespace
}  // namespace looplib_test
