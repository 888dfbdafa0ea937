#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/bodycolumns.h"
#include "engine/hooks.h"
#include "platform/core/progfolder.h"
#include "support/engine_fixture.h"

namespace Module1 {

class BodyTableTest : public EngineTest {};

TEST_F(BodyTableTest, FindObjectByNameTakesTheLastExactMatch) {
    AddBody("Moon", 1, 0, 0, 0);
    AddBody("Earth", 1, 0, 0, 0);
    AddBody("Moon", 1, 0, 0, 0);
    EXPECT_EQ(FindObjectByName("Moon"), 3);
    EXPECT_EQ(FindObjectByName("moon"), 0);
    EXPECT_EQ(FindObjectByName("Floating"), 0);
    EXPECT_EQ(FindObjectByName(""), 0);
}

TEST_F(BodyTableTest, TrailColourIsWhite) {
    for (int32_t c : {0, 255, 16777215, 123456}) EXPECT_EQ(MakeTrailColor(c), 16777215);
}

TEST_F(BodyTableTest, RecenterOnBody1) {
    AddBody("A", 1, 1, 2, 3, 1, 0, 0);
    AddBody("B", 1, 4, 6, 8, 3, 0, 0);
    Bodies.objx[0] = 50;
    RecenterOnBody1();
    EXPECT_DOUBLE_EQ(Bodies.objx[1], 0);
    EXPECT_DOUBLE_EQ(Bodies.objz[1], 0);
    EXPECT_DOUBLE_EQ(Bodies.objx[2], 3);
    EXPECT_DOUBLE_EQ(Bodies.objy[2], 4);
    EXPECT_DOUBLE_EQ(Bodies.objz[2], 5);
    EXPECT_DOUBLE_EQ(Bodies.objvx[1], 0);
    EXPECT_DOUBLE_EQ(Bodies.objvx[2], 2);
    EXPECT_DOUBLE_EQ(Bodies.objx[0], 50);
}

TEST_F(BodyTableTest, ResetGivesAFreshEngine) {
    AddBody("A", 1, 1, 2, 3);
    Clock.timescale = 9;
    ResetAllState();
    EXPECT_EQ(Bodies.objects, 0);
    EXPECT_EQ(Bodies.objname[0], "Floating");
    EXPECT_EQ(Bodies.objname[1], "");
    EXPECT_DOUBLE_EQ(Clock.timescale, 1);
}

// What is plugged in stays through the reset: a test's hooks, its slice
// clock and its program folder.
TEST_F(BodyTableTest, ResetLeavesWhatIsPluggedIn) {
    ResetAllState();
    EXPECT_EQ(&engine::Hooks(), &hooks);
    EXPECT_TRUE(engine::Plugs.sliceClock);
    EXPECT_EQ(platform::ProgramFolder(), dir_.string());
}

class DeletionTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        for (const char* n : {"S1", "S2", "S3", "S4", "S5"}) AddBody(n, 1, 0, 0, 0);
    }
};

TEST_F(DeletionTest, FocusMovesWithItsBody) {
    struct Case { int focusBefore, deleted, focusAfter; const char* name; };
    for (const Case c : {Case{4, 2, 3, "S4"}, Case{2, 2, 2, "S3"}, Case{1, 2, 1, "S1"}, Case{5, 5, 4, "S4"}}) {
        ResetAllState();
        hooks = RecordingHooks{};
        for (const char* n : {"S1", "S2", "S3", "S4", "S5"}) AddBody(n, 1, 0, 0, 0);
        Bodies.focusobj = c.focusBefore;
        DeleteObject(c.deleted);
        EXPECT_EQ(Bodies.objects, 4);
        EXPECT_EQ(Bodies.focusobj, c.focusAfter) << c.focusBefore << "/" << c.deleted;
        EXPECT_EQ(Bodies.objname[Bodies.focusobj], c.name);
        EXPECT_EQ(hooks.clears, c.deleted == 5 ? 1 : 0);
        EXPECT_EQ(hooks.refreshes, 1);
    }
}

TEST_F(DeletionTest, StoredIndexesFollowTheirBodies) {
    // S5 orients toward S4 and refers its elements to S1; S3 orients toward S2.
    Bodies.ObjOrientMode[5] = 3;
    Bodies.ObjOrientRef[5] = 4;
    Bodies.ElementsRefIndex[5] = 1;
    Bodies.ObjThrustOn[5] = true;
    Bodies.objdirx[5] = 0.5f;
    Bodies.ObjOrientMode[3] = 1;
    Bodies.ObjOrientRef[3] = 2;
    Bodies.ElementsRefIndex[3] = 2;
    Bodies.AnyOrientMode = true;
    DeleteObject(2);
    EXPECT_EQ(Bodies.objname[4], "S5");
    EXPECT_EQ(Bodies.ObjOrientMode[4], 3);
    EXPECT_EQ(Bodies.ObjOrientRef[4], 3);
    EXPECT_EQ(Bodies.objname[3], "S4");
    EXPECT_EQ(Bodies.ElementsRefIndex[4], 1);
    EXPECT_TRUE(Bodies.ObjThrustOn[4]);
    EXPECT_FLOAT_EQ(Bodies.objdirx[4], 0.5f);
    // S3 (now 2) pointed at the deleted body: its orientation is off.
    EXPECT_EQ(Bodies.ObjOrientMode[2], 0);
    EXPECT_EQ(Bodies.ObjOrientRef[2], 0);
    EXPECT_EQ(Bodies.ElementsRefIndex[2], 0);
    EXPECT_TRUE(Bodies.AnyOrientMode);
    DeleteObject(3);  // S4, the target of S5
    EXPECT_FALSE(Bodies.AnyOrientMode);
    ASSERT_EQ(hooks.deleted.size(), 2u);
}

// Every per-body column moves down with its body; the two stored body
// indexes are also renumbered (none of them points at the deleted body).
TEST_F(DeletionTest, EveryColumnMovesDownWithItsBody) {
    auto value = [](auto tag, int body, int column) {
        using T = decltype(tag);
        if constexpr (std::is_same_v<T, std::string>) return "c" + std::to_string(column) + "b" + std::to_string(body);
        else if constexpr (std::is_same_v<T, bool>) return body == 3;
        else if constexpr (std::is_same_v<T, int16_t>) return static_cast<int16_t>(body + 2);
        else return static_cast<T>(100 * column + body);
    };
    int column = 0;
    engine::ForEachBodyColumn([&](const auto& c) {
        ++column;
        auto& a = Bodies.*c.member;
        using T = std::decay_t<decltype(a[0])>;
        for (int i = 1; i <= 5; ++i) a[i] = value(T{}, i, column);
    });
    Bodies.AnyOrientMode = true;
    DeleteObject(2);
    ASSERT_EQ(Bodies.objects, 4);
    column = 0;
    engine::ForEachBodyColumn([&](const auto& c) {
        ++column;
        const auto& a = Bodies.*c.member;
        using T = std::decay_t<decltype(a[0])>;
        for (int i = 2; i <= 4; ++i) {
            T expected = value(T{}, i + 1, column);
            if constexpr (std::is_same_v<T, int16_t>) {
                const std::string_view name = c.name;
                // A stored index pointed above the deleted body.
                if (name == "ObjOrientRef" || name == "ElementsRefIndex") expected = static_cast<int16_t>(expected - 1);
            }
            EXPECT_EQ(a[i], expected) << c.name << " at " << i;
        }
    });
}

TEST_F(DeletionTest, NoRefreshVariantLeavesListsAndLabelsToTheCaller) {
    DeleteObjectNoRefresh(1);
    EXPECT_EQ(hooks.refreshes, 0);
    EXPECT_EQ(hooks.labelResets, 0);
    EXPECT_EQ(Bodies.objname[1], "S2");
    DeleteObject(99);  // no such body: nothing happens
    EXPECT_EQ(Bodies.objects, 4);
}

// Deleting a set of bodies at once closes the table up in one pass, with the
// table, the focus, the stored indexes and the windows' notices of deleting
// them one at a time from the highest down; indexes that are no body, and
// repeats, are passed over.
TEST_F(DeletionTest, SeveralAtOnceEqualsOneAtATimeFromTheTop) {
    constexpr int n = 12;
    auto fill = [] {
        ResetEngineState();
        int column = 0;
        engine::ForEachBodyColumn([&](const auto& c) {
            ++column;
            auto& a = Bodies.*c.member;
            using T = std::decay_t<decltype(a[0])>;
            for (int i = 1; i <= n; ++i) {
                if constexpr (std::is_same_v<T, std::string>) a[i] = "c" + std::to_string(column) + "b" + std::to_string(i);
                else if constexpr (std::is_same_v<T, bool>) a[i] = i % 3 == 0;
                else a[i] = static_cast<T>(100 * column + i);
            }
        });
        for (int i = 1; i <= n; ++i) {
            Bodies.ObjOrientMode[i] = static_cast<int16_t>(i % 5);
            Bodies.ObjOrientRef[i] = static_cast<int16_t>((i * 5) % (n + 2));
            Bodies.ElementsRefIndex[i] = static_cast<int16_t>((i * 7) % (n + 2) - 1);
        }
        Bodies.AnyOrientMode = true;
        Bodies.objects = n;
    };
    const std::vector<std::vector<int>> sets = {{2}, {12}, {1, 12}, {2, 3, 4}, {11, 12}, {3, 7, 12}, {1, 2, 5, 6, 9},
                                                {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}};
    for (const auto& gone : sets) {
        for (int focus = 0; focus <= n; ++focus) {
            SCOPED_TRACE(::testing::Message() << "focus " << focus << ", " << gone.size() << " bodies from " << gone[0]);
            fill();
            Bodies.focusobj = focus;
            hooks = RecordingHooks{};
            for (auto k = gone.rbegin(); k != gone.rend(); ++k) DeleteObjectNoRefresh(*k);
            const engine::BodyTable one = Bodies;
            const RecordingHooks oneHooks = hooks;

            fill();
            Bodies.focusobj = focus;
            hooks = RecordingHooks{};
            std::vector<int> ks(gone.begin(), gone.end());
            ks.insert(ks.begin(), {0, 99, gone.back()});
            DeleteObjectsNoRefresh(ks);

            ASSERT_EQ(Bodies.objects, one.objects);
            EXPECT_EQ(Bodies.focusobj, one.focusobj);
            EXPECT_EQ(Bodies.AnyOrientMode, one.AnyOrientMode);
            EXPECT_EQ(hooks.deleted, oneHooks.deleted);
            EXPECT_EQ(hooks.clears > 0, oneHooks.clears > 0);
            EXPECT_EQ(hooks.refreshes + hooks.labelResets, 0);
            engine::ForEachBodyColumn([&](const auto& c) {
                const std::string_view name = c.name;
                // Above the new count the columns keep what the shifting
                // left there; the stored indexes (and the orientations they
                // switch off) there are no body's and are not compared.
                const bool index = name == "ObjOrientRef" || name == "ElementsRefIndex" || name == "ObjOrientMode";
                const int upTo = index ? one.objects : n;
                for (int i = 1; i <= upTo; ++i) EXPECT_EQ((Bodies.*c.member)[i], (one.*c.member)[i]) << name << " at " << i;
            });
        }
    }
}

}  // namespace Module1
