/*
 * Checks how the orbit action moves the eye of a node's camera on a sphere around its centre. Most
 * tests start the action on the node, call update with chosen fractions and read the eye back from
 * the camera; others look at the spherical form directly, or at the reverse and the copy. Radii
 * are given in units of FLT_EPSILON, so a test that wants a distance of 2 passes 2 / FLT_EPSILON.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <typeinfo>

#include "ActionTestKit.h"
#include "CCCamera.h"
#include "actions/CCOrbitCamera.h"
#include "actions/CCReverseTime.h"

using namespace engine2d;
using namespace actiontest;

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();

struct Eye
{
    float x, y, z;
};

class OrbitCameraTest : public ActionTest
{
protected:
    CCCamera* camera() { return node->getCamera(); }

    Eye eye()
    {
        Eye e;
        camera()->getEyeXYZ(&e.x, &e.y, &e.z);
        return e;
    }

    void expectEyeNear(float x, float y, float z, float tolerance)
    {
        Eye e = eye();
        EXPECT_NEAR(x, e.x, tolerance);
        EXPECT_NEAR(y, e.y, tolerance);
        EXPECT_NEAR(z, e.z, tolerance);
    }
};

// The card flip of the daily-reward screen: half a turn about the y axis, at the default
// eye distance.
TEST_F(OrbitCameraTest, TheCardFlipSweepsTheEyeOverToTheBack)
{
    // A radius argument of 1 stands for this distance, about 1.2e-7.
    const float rho = FLT_EPSILON;
    CCOrbitCamera* pFlip = CCOrbitCamera::create(1.5f, 1, 0, 0, 180, 0, 0);
    start(pFlip);

    pFlip->update(0);
    Eye front = eye();
    EXPECT_EQ(0.0f, front.x);
    EXPECT_EQ(0.0f, front.y);
    EXPECT_EQ(rho, front.z);
    EXPECT_TRUE(camera()->isDirty());

    pFlip->update(0.5f);
    // The tolerance is scaled by rho, because a fixed one such as 1e-5 is larger than the whole
    // orbit and would accept a wrong position.
    expectEyeNear(rho, 0, 0, rho * 1e-6f);

    pFlip->update(1);
    expectEyeNear(0, 0, -rho, rho * 1e-6f);
}

TEST_F(OrbitCameraTest, TheSweepIsAboutTheRecordedCentre)
{
    camera()->setCenterXYZ(5, 6, 7);
    camera()->setUpXYZ(1, 0, 0);
    // The radius grows from 2 to 4 while the second angle turns from 0 to 90 degrees. The eye thus
    // starts 2 along x from the centre, at (5 + 2, 6, 7), and ends 4 along y, at (5, 6 + 4, 7).
    CCOrbitCamera* pOrbit = CCOrbitCamera::create(1, 2 / FLT_EPSILON, 2 / FLT_EPSILON, 90, 0, 0, 90);
    start(pOrbit);
    pOrbit->update(0);
    expectEyeNear(7, 6, 7, 1e-5f);
    pOrbit->update(1);
    expectEyeNear(5, 10, 7, 1e-5f);

    float cx, cy, cz, ux, uy, uz;
    camera()->getCenterXYZ(&cx, &cy, &cz);
    camera()->getUpXYZ(&ux, &uy, &uz);
    EXPECT_EQ((std::vector<float>{5, 6, 7, 1, 0, 0}), (std::vector<float>{cx, cy, cz, ux, uy, uz}));
}

struct KeepCase
{
    const char* name;
    Eye eye;
};

void PrintTo(const KeepCase& c, std::ostream* os)
{
    *os << c.name;
}

class OrbitKeepTest : public OrbitCameraTest, public ::testing::WithParamInterface<KeepCase>
{
};

// NaN start values mean: keep what the camera has.
TEST_P(OrbitKeepTest, NaNStartsWithoutChangesLeaveTheEyeWhereItWas)
{
    const Eye& e = GetParam().eye;
    camera()->setEyeXYZ(e.x, e.y, e.z);
    CCOrbitCamera* pOrbit = CCOrbitCamera::create(1, kNaN, 0, kNaN, 0, kNaN, 0);
    start(pOrbit);
    for (float t : {0.0f, 0.5f, 1.0f})
    {
        pOrbit->update(t);
        expectEyeNear(e.x, e.y, e.z, 1e-5f);
    }
}

// Each eye is 13 from the origin (9 + 16 + 144 = 169). The signs differ so that the angles fall in
// different quadrants; with a negative x, a plain arctangent of y / x would put the eye on the
// opposite side.
INSTANTIATE_TEST_SUITE_P(Eyes, OrbitKeepTest,
                         ::testing::Values(KeepCase{"InFront", {3, 4, 12}}, KeepCase{"BehindTheYAxis", {-3, 4, 12}},
                                           KeepCase{"Below", {3, -4, -12}}),
                         [](const ::testing::TestParamInfo<KeepCase>& info) { return info.param.name; });

TEST_F(OrbitCameraTest, AnEyeOnTheCentreHasAZenithOfAQuarterTurn)
{
    camera()->setEyeXYZ(0, 0, 0);
    CCOrbitCamera* pOrbit = CCOrbitCamera::create(1, 0, 0, 0, 0, 0, 0);
    start(pOrbit);
    // Starting values that differ from the expected results, so that each output must really be
    // written.
    float radius = -1, zenith = -1, azimuth = -1;
    pOrbit->sphericalRadius(&radius, &zenith, &azimuth);
    EXPECT_EQ(1.0f, radius);
    // The eye has no direction from its centre here, so the angle is fixed by convention: the arc
    // cosine of 0, a quarter turn.
    EXPECT_EQ(acosf(0), zenith);
    EXPECT_EQ(0.0f, azimuth);
}

TEST_F(OrbitCameraTest, WithoutATargetTheSphericalFormIsLeftAlone)
{
    // Not started, so the action has no target to read a camera from.
    CCOrbitCamera* pOrbit = CCOrbitCamera::create(1, 0, 0, 0, 0, 0, 0);
    float radius = 3, zenith = 4, azimuth = 5;
    pOrbit->sphericalRadius(&radius, &zenith, &azimuth);
    EXPECT_EQ((std::vector<float>{3, 4, 5}), (std::vector<float>{radius, zenith, azimuth}));
}

TEST_F(OrbitCameraTest, ReverseRunsTheSweepBackwards)
{
    CCOrbitCamera* pFlip = CCOrbitCamera::create(1, 1 / FLT_EPSILON, 0, 0, 180, 0, 0);
    CCActionInterval* pReverse = pFlip->reverse();
    ASSERT_EQ(typeid(CCReverseTime), typeid(*pReverse));
    // Time 0 of the reverse is time 1 of the flip, where the eye is behind the centre at z = -1.
    run(pReverse, {0.0f});
    expectEyeNear(0, 0, -1, 1e-5f);
    frame(pReverse, 1.0f);
    expectEyeNear(0, 0, 1, 1e-5f);
}

// A copy made after the start carries the values the start filled in.
TEST_F(OrbitCameraTest, ACopyAfterTheStartKeepsTheFilledInValues)
{
    camera()->setEyeXYZ(3, 4, 12);
    CCOrbitCamera* pOrbit = CCOrbitCamera::create(1, kNaN, 0, kNaN, 0, kNaN, 0);
    start(pOrbit);
    CCOrbitCamera* pCopy = static_cast<CCOrbitCamera*>(pOrbit->copy()->autorelease());
    // Were the copy to read the camera at its own start, it would pick up this eye and not (3, 4,
    // 12).
    camera()->setEyeXYZ(0, 0, 5);
    run(pCopy, {0.0f});
    expectEyeNear(3, 4, 12, 1e-5f);
}

} // namespace
