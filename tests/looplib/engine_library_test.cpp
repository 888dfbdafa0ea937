// The loop taking its gravitation step from the loop library found beside the
// executable, while the program folder is elsewhere.

#include <cmath>
#include <string>
#include <vector>

#include "engine/gravity.h"
#include "engine/loop.h"
#include "platform/core/progfolder.h"
#include "support/engine_fixture.h"

namespace {

class EngineLibraryTest : public EngineTest {
protected:
    void TearDown() override {
        platform::SetExecutableFolder("");
        EngineTest::TearDown();
    }
    void Fill() {
        AddBody("A", 1e-3, 0, 0, 0, 0, 1, 0, 10);
        AddBody("B", 2e-3, 5e4, 1e3, -2e3, 0, -3, 1, 10);
        AddBody("C", 0, -4e4, 2e4, 0, 2, 0, 0, 10);
        AddBody("D", 4e-4, 5e4 + 5, 1e3, -2e3, 0, 0, 0, 20);  // touching B
    }
};

TEST_F(EngineLibraryTest, PassUsesTheLibraryBesideTheExecutable) {
    Fill();
    engine::BodyTable expected = Module1::Bodies;
    engine::CollisionLists lists;
    engine::BuiltInStep(expected, lists, nullptr);

    platform::SetExecutableFolder(platform::RunningExecutableFolder());
    Module1::Loop.UseLoopLibrary = true;
    engine::GravitationStep();
    ASSERT_TRUE(Module1::Loop.UseLoopLibrary) << "the library must load from the executable's folder";
    ASSERT_NE(Module1::Loop.RunLoop, nullptr);
    // B and D merged after the step; the rest moved as the built-in step moves them.
    ASSERT_EQ(Module1::Bodies.objects, 3);
    for (int i : {1, 3}) {
        EXPECT_NEAR(Module1::Bodies.objx[i], expected.objx[i], 1e-9 * std::fabs(expected.objx[i]) + 1e-9);
        EXPECT_NEAR(Module1::Bodies.objvy[i], expected.objvy[i], 1e-9 * std::fabs(expected.objvy[i]) + 1e-12);
    }
    EXPECT_EQ(Module1::Collisions.CollisionA[1], 0) << "the batch was handled and cleared";
}

}  // namespace
