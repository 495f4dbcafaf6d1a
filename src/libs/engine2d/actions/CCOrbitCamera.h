#ifndef ENGINE2D_ACTIONS_CCORBITCAMERA_H
#define ENGINE2D_ACTIONS_CCORBITCAMERA_H

#include "actions/CCActionCamera.h"

NS_CC_BEGIN

// Moves the target camera's eye over a sphere around its centre, sweeping the zenith (from
// +z), the azimuth (from +x toward +y) and the radius linearly. Angles are in degrees and
// the radius in units of the camera's default eye distance. A start value that is NaN
// means: keep what the camera has when the action starts.
class CCOrbitCamera : public CCActionCamera
{
public:
    CCOrbitCamera();

    static CCOrbitCamera* create(float t, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                                 float angleX, float deltaAngleX);

    bool initWithDuration(float t, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                          float angleX, float deltaAngleX);

    // The target camera's eye relative to its centre, in spherical form. Without a target
    // the outputs are left as they are.
    void sphericalRadius(float* newRadius, float* zenith, float* azimuth);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;

private:
    float m_fRadius;
    float m_fDeltaRadius;
    float m_fAngleZ;
    float m_fDeltaAngleZ;
    float m_fAngleX;
    float m_fDeltaAngleX;

    float m_fRadZ;
    float m_fRadDeltaZ;
    float m_fRadX;
    float m_fRadDeltaX;
};

NS_CC_END

#endif
