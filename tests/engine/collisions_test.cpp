#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/collisions.h"
#include "engine/loop.h"
#include "platform/core/numtext.h"
#include "support/engine_fixture.h"
#include "support/file_bytes.h"

namespace Module1 {

class CollisionTest : public EngineTest {
protected:
    void Pair(int k, int a, int b) {
        Collisions.CollisionA[static_cast<std::size_t>(k)] = a;
        Collisions.CollisionB[static_cast<std::size_t>(k)] = b;
    }
    std::string Log() {
        return FileBytes(dir_ / "collisions.dat");
    }
};

TEST_F(CollisionTest, MomentumIsKeptAndHeavierSurvivesInPlace) {
    AddBody("Light", 1, 5, 0, 0, 4, 0, 0, 1);
    AddBody("Heavy", 3, 0, 0, 0, 0, 0, 0, 1);
    Pair(1, 2, 1);
    engine::HandleCollisions();
    ASSERT_EQ(Bodies.objects, 1);
    EXPECT_EQ(Bodies.objname[1], "Heavy");
    EXPECT_DOUBLE_EQ(Bodies.objmass[1], 4);
    EXPECT_DOUBLE_EQ(Bodies.objvx[1], 1);
    EXPECT_DOUBLE_EQ(Bodies.objx[1], 0);
}

TEST_F(CollisionTest, EqualMassesMergeIntoTheLowerNumberedBody) {
    AddBody("One", 2, 0, 0, 0, 0, 0, 0, 1);
    AddBody("Two", 2, 0, 0, 0, 0, 0, 0, 1);
    Pair(1, 2, 1);
    engine::HandleCollisions();
    ASSERT_EQ(Bodies.objects, 1);
    EXPECT_EQ(Bodies.objname[1], "One");
}

TEST_F(CollisionTest, SameDensityGivesCubeRootOfSummedCubes) {
    AddBody("A", 1, 0, 0, 0, 0, 0, 0, 2);
    AddBody("B", 8, 0, 0, 0, 0, 0, 0, 4);
    Pair(1, 2, 1);
    engine::HandleCollisions();
    EXPECT_NEAR(Bodies.objsize[1], std::cbrt(8.0 + 64.0), 1e-12);
}

TEST_F(CollisionTest, ZeroDiameterBodyDilutesDensity) {
    AddBody("Dust", 1, 0, 0, 0, 0, 0, 0, 0);
    AddBody("Rock", 3, 0, 0, 0, 0, 0, 0, 2);
    const double rho = DensityOf(3, 2);
    Pair(1, 2, 1);
    engine::HandleCollisions();
    EXPECT_NEAR(DensityOf(Bodies.objmass[1], Bodies.objsize[1]), rho * 3 / 4, rho * 1e-12);
}

TEST_F(CollisionTest, DegenerateMassesAndDensitiesStillComplete) {
    struct Case { double ma, sa, mb, sb, expectSize; };
    // zero total mass: survivor keeps its diameter; negative diameters (hidden
    // bodies): the larger diameter.
    for (const Case c : {Case{1, 3, -1, 5, 3}, Case{2, -4, 1, -2, -2}}) {
        ResetAllState();
        AddBody("A", c.ma, 0, 0, 0, 1, 0, 0, c.sa);
        AddBody("B", c.mb, 0, 0, 0, 3, 0, 0, c.sb);
        Pair(1, 2, 1);
        engine::HandleCollisions();
        ASSERT_EQ(Bodies.objects, 1);
        EXPECT_TRUE(std::isfinite(Bodies.objsize[1]));
        EXPECT_DOUBLE_EQ(Bodies.objsize[1], c.expectSize);
        EXPECT_EQ(Collisions.CollisionA[1], 0);
    }
}

TEST_F(CollisionTest, NonFiniteVelocitiesCountAsZero) {
    AddBody("A", 1, 0, 0, 0, std::nan(""), 0, 0, 1);
    AddBody("B", 1, 0, 0, 0, 4, HUGE_VAL, 0, 1);
    Pair(1, 2, 1);
    engine::HandleCollisions();
    EXPECT_DOUBLE_EQ(Bodies.objvx[1], 2);
    EXPECT_DOUBLE_EQ(Bodies.objvy[1], 0);
}

TEST_F(CollisionTest, LogLineFormat) {
    Clock.timescale = 2;
    Collisions.IsItNameRead = "/sims/two.orvl";
    Clock.SecondsElapsed = 63397987200;  // 1 January 2009
    AddBody("A", 0, 0, 0, 0, 0, 0, 0, 2);
    AddBody("B", 0, 0, 0, 0, 3, 0, 0, 2);
    Pair(1, 2, 1);
    engine::HandleCollisions();
    EXPECT_EQ(Log(), "01 01 2009     00 00 00, /sims/two.orvl, B, A,  1.5,  1.5\r\n");
}

TEST_F(CollisionTest, LogStopsAtTheBodyCountButMergingGoesOn) {
    AddBody("A", 1, 0, 0, 0, 0, 0, 0, 2);
    AddBody("B", 2, 0, 0, 0, 0, 0, 0, 2);
    Collisions.CollisionsLogged = 2;
    Pair(1, 2, 1);
    engine::HandleCollisions();
    EXPECT_EQ(Log(), "");
    EXPECT_EQ(Bodies.objects, 1);
}

TEST_F(CollisionTest, UnwritableLogDoesNotStopTheMerge) {
    platform::SetProgramFolder((dir_ / "missing" / "folder").string());
    AddBody("A", 1, 0, 0, 0, 0, 0, 0, 2);
    AddBody("B", 2, 0, 0, 0, 0, 0, 0, 2);
    Pair(1, 2, 1);
    engine::HandleCollisions();
    EXPECT_EQ(Bodies.objects, 1);
    EXPECT_EQ(Collisions.CollisionsLogged, 1);
}

TEST_F(CollisionTest, AbsorbedBodyIsNotMergedTwiceInOneBatch) {
    AddBody("A", 1, 0, 0, 0, 0, 0, 0, 2);
    AddBody("B", 5, 0, 0, 0, 0, 0, 0, 2);
    AddBody("C", 2, 0, 0, 0, 0, 0, 0, 2);
    Pair(1, 2, 1);  // A goes into B
    Pair(2, 3, 1);  // A again: logged only
    Pair(3, 3, 2);  // C goes into B
    engine::HandleCollisions();
    ASSERT_EQ(Bodies.objects, 1);
    EXPECT_EQ(Bodies.objname[1], "B");
    EXPECT_DOUBLE_EQ(Bodies.objmass[1], 8);
    EXPECT_EQ(hooks.deleted, (std::vector<int>{3, 1})) << "the absorbed bodies, from the highest down";
    EXPECT_EQ(hooks.labelResets, 1) << "one rebuild for the batch";
    EXPECT_EQ(hooks.refreshes, 1);
}

TEST_F(CollisionTest, FocusFollowsTheSurvivorAndTimerIsLeftAsFound) {
    // The focused body goes first in the table, so the deletion alone would
    // leave the focus on "Keep", which moves into its index.
    AddBody("Light", 1, 0, 0, 0, 0, 0, 0, 2);
    AddBody("Keep", 0.5, 50, 0, 0, 0, 0, 0, 2);
    AddBody("Heavy", 9, 0, 0, 0, 0, 0, 0, 2);
    Bodies.focusobj = 1;
    hooks.timerOn = false;
    Pair(1, 3, 1);
    engine::HandleCollisions();
    ASSERT_EQ(Bodies.objects, 2);
    EXPECT_EQ(Bodies.objname[1], "Keep");
    EXPECT_EQ(Bodies.focusobj, 2) << "Heavy, now at index 2";
    EXPECT_EQ(Bodies.objname[2], "Heavy");
    EXPECT_FALSE(hooks.timerOn);
    hooks.timerOn = true;
    engine::HandleCollisions();
    EXPECT_TRUE(hooks.timerOn);
}

TEST_F(CollisionTest, FullListOfHundredPairsIsBoundedAndCleared) {
    for (int i = 0; i < 102; ++i) AddBody("B" + std::to_string(i), 1, 0, 0, 0, 0, 0, 0, 1);
    for (int k = 1; k <= 100; ++k) Pair(k, k + 1, k);  // a chain: each merges into the lower
    engine::HandleCollisions();
    for (int k = 0; k <= 100; ++k) EXPECT_EQ(Collisions.CollisionA[static_cast<std::size_t>(k)], 0);
    EXPECT_GE(Bodies.objects, 2);
}

TEST_F(CollisionTest, ImpactSpeedUsesSpeedsPerSecond) {
    Clock.timescale = 2;
    AddBody("A", 0, 0, 0, 0, 0, 0, 0, 1);
    AddBody("B", 0, 0, 0, 0, 3, 0, 0, 1);
    const std::string line = engine::CollisionLogLine(2, 1);
    EXPECT_NE(line.find(",  1.5, "), std::string::npos) << line;
}

// A spacecraft pointed at a body that merges keeps pointing, at the body the
// merge goes on as; one pointed at a deleted body stops.
TEST_F(CollisionTest, OrientationFollowsTheSurvivorButNotADeletion) {
    struct Case {
        const char* what;
        bool merge;  // else the target is deleted by the user
        int16_t mode, ref;
    };
    const Case cases[] = {
        {"merge: toward the survivor", true, 2, 2},
        {"deletion: switched off", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetAllState();
        AddBody("Craft", 0.001, 9, 9, 9, 0, 0, 0, 1);
        AddBody("Heavy", 9, 0, 0, 0, 0, 0, 0, 2);
        AddBody("Light", 1, 0, 0, 0, 0, 0, 0, 2);
        Bodies.ObjOrientMode[1] = 2;
        Bodies.ObjOrientRef[1] = 3;  // toward Light
        Bodies.AnyOrientMode = true;
        if (c.merge) {
            Pair(1, 3, 2);
            engine::HandleCollisions();
        } else {
            DeleteObject(3);
        }
        ASSERT_EQ(Bodies.objects, 2);
        EXPECT_EQ(Bodies.ObjOrientMode[1], c.mode);
        EXPECT_EQ(Bodies.ObjOrientRef[1], c.ref);
        EXPECT_EQ(Bodies.AnyOrientMode, c.mode != 0);
    }
}

// 250 overlapping bodies of one mass: the built-in step handles a batch of
// 100 pairs after each of its first outer bodies, each merging into the
// outer body, so three are left; the labels and the lists are brought up to
// date once, after the step and before the frame, and the log has a line for
// each pair handled while the count of lines was below the body count.
TEST_F(CollisionTest, APassOfManyBatchesRefreshesOnceBeforeTheFrame) {
    for (int i = 0; i < 250; ++i) AddBody("B" + std::to_string(i), 1, 1e3 * (i % 7), 0, 0, 0, 0, 0, 1e6);
    struct FrameHooks : RecordingHooks {
        int refreshesAtFrame = -1;
        void Plot() override {
            RecordingHooks::Plot();
            refreshesAtFrame = refreshes;
        }
    } frame;
    engine::SetHooks(&frame);
    engine::OnePass();
    engine::SetHooks(&hooks);
    ASSERT_EQ(Bodies.objects, 3);
    EXPECT_EQ(Bodies.objname[2], "B101");
    EXPECT_EQ(Bodies.objname[3], "B202");
    EXPECT_EQ(frame.deleted.size(), 247u);
    EXPECT_EQ(frame.refreshes, 1);
    EXPECT_EQ(frame.labelResets, 1);
    EXPECT_EQ(frame.refreshesAtFrame, 1);
    const std::string log = Log();
    EXPECT_EQ(Collisions.CollisionsLogged, 150) << "100 in the first batch, then up to the 150 bodies left";
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 150);
}

}  // namespace Module1
