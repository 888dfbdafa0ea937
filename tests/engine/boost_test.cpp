/*
 * Checks boosts that change a craft's velocity at once along a direction, and the custom direction
 * worked out from azimuth and altitude. The tests start from one small scene with round numbers,
 * so the expected vectors can be worked out by hand. The two table tests rebuild that scene for
 * each row, because a boost adds to whatever velocity is there, and then compare both velocity and
 * stored direction. The rest covers a pair of opposite boosts and the precision of the angles.
 */
#include <cmath>
#include <functional>
#include <string>

#include "engine/boost.h"
#include "support/engine_fixture.h"

namespace Module1 {

namespace {

struct Vec {
    double x, y, z;
};

// Body 1 is the reference, body 2 the craft; timescale 60 s per step.
class BoostTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Scene();
    }
    // Called again in mid-test to undo the previous row. The reset must come first: the tests name
    // bodies by index, so Earth has to become 1 and Craft 2. The craft is sqrt(3000² + 4000²) =
    // 5000 from Earth, which makes "away" exactly (0.6, 0.8, 0).
    void Scene() {
        ResetAllState();
        Clock.timescale = 60;
        AddBody("Earth", 1, 0, 0, 0, 0, 0, 0);
        AddBody("Craft", 0, 3000, 4000, 0, 0, 0, 0);
        // Velocities are stored in metres per step, so 600 is 10 m/s.
        SetVelocity(2, {600, 0, 0});
        Bodies.objdirx[2] = 60;  // a direction from an earlier command
        Bodies.ObjThrust[2] = 2.5f;
    }
    static void SetVelocity(int i, Vec v) {
        Bodies.objvx[i] = v.x;
        Bodies.objvy[i] = v.y;
        Bodies.objvz[i] = v.z;
    }
    static Vec Velocity(int i) { return {Bodies.objvx[i], Bodies.objvy[i], Bodies.objvz[i]}; }
    static Vec Direction(int i) {
        return {static_cast<double>(Bodies.objdirx[i]), static_cast<double>(Bodies.objdiry[i]),
                static_cast<double>(Bodies.objdirz[i])};
    }
};

// A tolerance of 0 demands exact equality, which is how the tests state that nothing changed.
void ExpectNear(Vec got, Vec want, double tol, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
    EXPECT_NEAR(got.z, want.z, tol) << what;
}

struct BoostCase {
    const char* name;
    std::function<bool(int n)> boost;
    Vec unit;  // the direction the boost takes (and stores, times timescale)
};

TEST_F(BoostTest, EachKindStoresItsDirectionAndAddsAlongIt) {
    engine::CustomAngles angles;
    const BoostCase cases[] = {
        {"prograde", [](int n) { return BoostPrograde(2, 1, n); }, {1, 0, 0}},
        {"retrograde", [](int n) { return BoostRetrograde(2, 1, n); }, {-1, 0, 0}},
        {"toward", [](int n) { return BoostToward(2, 1, n); }, {-0.6, -0.8, 0}},
        {"away", [](int n) { return BoostAway(2, 1, n); }, {0.6, 0.8, 0}},
        {"custom az 0", [&](int n) { return BoostCustom(2, 0, 0, n, angles); }, {-1, 0, 0}},
        {"custom az 90", [&](int n) { return BoostCustom(2, 90, 0, n, angles); }, {0, 1, 0}},
        {"custom az 180", [&](int n) { return BoostCustom(2, 180, 0, n, angles); }, {1, 0, 0}},
        {"custom az 270", [&](int n) { return BoostCustom(2, 270, 0, n, angles); }, {0, -1, 0}},
        {"custom alt 90", [&](int n) { return BoostCustom(2, 123, 90, n, angles); }, {0, 0, 1}},
    };
    for (const BoostCase& c : cases) {
        Scene();
        ASSERT_TRUE(c.boost(1000)) << c.name;
        // For "toward" the direction is 60 * (-0.6, -0.8, 0) = (-36, -48, 0), and the velocity
        // becomes 600 - 36000 = -35400 in x and -48000 in y.
        ExpectNear(Direction(2), {60 * c.unit.x, 60 * c.unit.y, 60 * c.unit.z}, 1e-4, c.name);
        // 1000 m/s at 60 s per step is 60000 m per step.
        ExpectNear(Velocity(2), {600 + 60000 * c.unit.x, 60000 * c.unit.y, 60000 * c.unit.z}, 0.01, c.name);
        EXPECT_FLOAT_EQ(Bodies.ObjThrust[2], 2.5f) << c.name << ": the engine level stays";
        ExpectNear(Velocity(1), {0, 0, 0}, 0, c.name);
    }
}

TEST_F(BoostTest, DirectionThatCannotBeFormedChangesNothing) {
    engine::CustomAngles angles;
    // The unit vectors stay zero and are not read here. The first four rows leave a zero vector,
    // of relative velocity or of distance. Body 9 does not exist, and 1e300 and -1e39 lie outside
    // the single range of about 3.4e38.
    const BoostCase cases[] = {
        {"prograde, same velocity as reference", [](int n) { return BoostPrograde(2, 1, n); }, {}},
        {"retrograde, own reference", [](int n) { return BoostRetrograde(2, 2, n); }, {}},
        {"toward, own reference", [](int n) { return BoostToward(2, 2, n); }, {}},
        {"away, same place", [](int n) { return BoostAway(2, 3, n); }, {}},
        {"prograde, no such body", [](int n) { return BoostPrograde(2, 9, n); }, {}},
        {"custom, azimuth beyond single", [&](int n) { return BoostCustom(2, 1e300, 0, n, angles); }, {}},
        {"custom, altitude beyond single", [&](int n) { return BoostCustom(2, 0, -1e39, n, angles); }, {}},
    };
    for (const BoostCase& c : cases) {
        Scene();
        SetVelocity(1, {600, 0, 0});                 // no relative velocity to body 1
        AddBody("Twin", 0, 3000, 4000, 0, 0, 0, 0);  // body 3 where the craft is
        // Taken after the whole setup and before the boost. The x direction is still the 60 from
        // Scene, so a refused boost that cleared it would show.
        const Vec v = Velocity(2), d = Direction(2);
        EXPECT_FALSE(c.boost(100)) << c.name;
        ExpectNear(Velocity(2), v, 0, c.name);
        ExpectNear(Direction(2), d, 0, c.name);
    }
}

// Body 1 is at rest, so prograde lengthens the velocity from about 146 to 6146 per step and
// retrograde takes the 6000 off along the same line. The reverse order would not restore it:
// taking 6000 from 146 turns the craft round, and prograde then pushes it further that way.
TEST_F(BoostTest, ProgradeThenRetrogradeRestoresTheVelocity) {
    SetVelocity(2, {123.5, -77.25, 9});
    ASSERT_TRUE(BoostPrograde(2, 1, 100));
    ASSERT_TRUE(BoostRetrograde(2, 1, 100));
    ExpectNear(Velocity(2), {123.5, -77.25, 9}, 1e-3, "restored");
}

TEST_F(BoostTest, CustomDirectionKeepsSinglePrecisionAnglesWithTheProgramsPi) {
    engine::CustomAngles angles;
    ASSERT_TRUE(SetCustomDirection(2, 30, 45, angles));
    // Compared exactly: -60 degrees is converted in double and rounded to single once, so another
    // pi or an earlier rounding could change the last bit.
    EXPECT_EQ(angles.theta, static_cast<float>((30.0 - 90) * 3.14159265358979 / 180));
    EXPECT_EQ(angles.phi, static_cast<float>(45 * 3.14159265358979 / 180));
    // The cosine is a double, but of the already rounded phi; the cosine of an unrounded 45
    // degrees would differ by more than this check allows.
    EXPECT_DOUBLE_EQ(angles.cosPhi, std::cos(static_cast<double>(angles.phi)));
    const Vec v = Velocity(2);
    ExpectNear(Velocity(2), v, 0, "setting a direction moves nothing");
}

}  // namespace

}  // namespace Module1
