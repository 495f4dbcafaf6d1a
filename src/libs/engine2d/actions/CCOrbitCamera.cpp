/*
 * Swings a camera's eye around its centre along a path given in spherical coordinates.
 * Initialising stores the angles in degrees and their sweeps in radians; starting fills any NaN
 * start value from the camera and converts the start angles; each update then interpolates
 * linearly and turns the result into an eye position.
 */
#include "actions/CCOrbitCamera.h"

#include <cfloat>
#include <cmath>

#include "CCCamera.h"
#include "actions/CCActionMath.h"
#include "actions/CCCopyChain.h"
#include "base_nodes/CCNode.h"

NS_CC_BEGIN

CCOrbitCamera::CCOrbitCamera()
    : m_fRadius(0.0f)
    , m_fDeltaRadius(0.0f)
    , m_fAngleZ(0.0f)
    , m_fDeltaAngleZ(0.0f)
    , m_fAngleX(0.0f)
    , m_fDeltaAngleX(0.0f)
    , m_fRadZ(0.0f)
    , m_fRadDeltaZ(0.0f)
    , m_fRadX(0.0f)
    , m_fRadDeltaX(0.0f)
{
}

CCOrbitCamera* CCOrbitCamera::create(float t, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                                     float angleX, float deltaAngleX)
{
    CCOrbitCamera* pAction = new CCOrbitCamera();
    if (pAction->initWithDuration(t, radius, deltaRadius, angleZ, deltaAngleZ, angleX, deltaAngleX))
    {
        pAction->autorelease();
        return pAction;
    }
    // Not yet autoreleased at this point, so deleting it outright leaves no dangling reference in
    // the pool.
    CC_SAFE_DELETE(pAction);
    return nullptr;
}

bool CCOrbitCamera::initWithDuration(float t, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                                     float angleX, float deltaAngleX)
{
    if (!CCActionInterval::initWithDuration(t))
    {
        return false;
    }
    m_fRadius = radius;
    m_fDeltaRadius = deltaRadius;
    m_fAngleZ = angleZ;
    m_fDeltaAngleZ = deltaAngleZ;
    m_fAngleX = angleX;
    m_fDeltaAngleX = deltaAngleX;
    m_fRadDeltaZ = m_fDeltaAngleZ * kCCActionDegreesToRadians;
    m_fRadDeltaX = m_fDeltaAngleX * kCCActionDegreesToRadians;
    return true;
}

CCObject* CCOrbitCamera::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCOrbitCamera> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    // A copy made before the start still carries its NaN values and reads them from its own
    // target's camera; one made afterwards gets the values already filled in.
    chain.copy()->initWithDuration(getDuration(), m_fRadius, m_fDeltaRadius, m_fAngleZ, m_fDeltaAngleZ,
                                   m_fAngleX, m_fDeltaAngleX);
    return chain.copy();
}

void CCOrbitCamera::startWithTarget(CCNode* pTarget)
{
    CCActionCamera::startWithTarget(pTarget);

    float radius = 0.0f;
    float zenith = 0.0f;
    float azimuth = 0.0f;
    // Relies on the base start above having set the target; without one the zeros would stay.
    sphericalRadius(&radius, &zenith, &azimuth);
    if (std::isnan(m_fRadius))
    {
        // Replaces the NaN for good, so a second start reuses this value instead of reading the
        // camera again.
        m_fRadius = radius;
    }
    if (std::isnan(m_fAngleZ))
    {
        m_fAngleZ = zenith * kCCActionRadiansToDegrees;
    }
    if (std::isnan(m_fAngleX))
    {
        m_fAngleX = azimuth * kCCActionRadiansToDegrees;
    }

    // Has to follow the NaN checks, or a NaN would spread into every eye position.
    m_fRadZ = m_fAngleZ * kCCActionDegreesToRadians;
    m_fRadX = m_fAngleX * kCCActionDegreesToRadians;
}

void CCOrbitCamera::update(float time)
{
    float r = (m_fRadius + m_fDeltaRadius * time) * CCCamera::getZEye();
    float za = m_fRadZ + m_fRadDeltaZ * time;
    float xa = m_fRadX + m_fRadDeltaX * time;

    // Zenith 0 puts the eye at r along +z from the centre; zenith 90 and azimuth 0 degrees put it
    // at r along +x.
    float i = sinf(za) * cosf(xa) * r + m_fCenterXOrig;
    float j = sinf(za) * sinf(xa) * r + m_fCenterYOrig;
    float k = cosf(za) * r + m_fCenterZOrig;

    getTarget()->getCamera()->setEyeXYZ(i, j, k);
}

void CCOrbitCamera::sphericalRadius(float* newRadius, float* zenith, float* azimuth)
{
    CCNode* pTarget = getTarget();
    if (!pTarget)
    {
        return;
    }
    float ex, ey, ez, cx, cy, cz;
    CCCamera* pCamera = pTarget->getCamera();
    pCamera->getEyeXYZ(&ex, &ey, &ez);
    pCamera->getCenterXYZ(&cx, &cy, &cz);

    float x = ex - cx;
    float y = ey - cy;
    float z = ez - cz;

    float r = sqrtf(powf(x, 2) + powf(y, 2) + powf(z, 2));
    // Distance from the z axis, the divisor for the azimuth. The arcsine covers only the half with
    // x >= 0, so a negative x is mirrored: for (-1, 1) it gives 45 degrees, and 180 - 45 makes
    // 135.
    float s = sqrtf(powf(x, 2) + powf(y, 2));
    // An eye on the centre, or straight above it, has no direction to measure.
    if (s == 0.0f)
    {
        // y is 0 here as well, so the azimuth comes out as 0.
        s = FLT_EPSILON;
    }
    if (r == 0.0f)
    {
        // z is 0 too, so the zenith becomes acos(0), 90 degrees, rather than NaN.
        r = FLT_EPSILON;
    }

    *zenith = acosf(z / r);
    *azimuth = x < 0 ? kCCActionPi - asinf(y / s) : asinf(y / s);
    *newRadius = r / CCCamera::getZEye();
}

NS_CC_END
