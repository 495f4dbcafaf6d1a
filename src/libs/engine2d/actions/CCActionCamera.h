#ifndef ENGINE2D_ACTIONS_CCACTIONCAMERA_H
#define ENGINE2D_ACTIONS_CCACTIONCAMERA_H

#include "actions/CCActionInterval.h"

NS_CC_BEGIN

// The base of the camera actions: records the target camera's centre, eye and up vector
// when it starts.
class CCActionCamera : public CCActionInterval
{
public:
    CCActionCamera();

    void startWithTarget(CCNode* pTarget) override;
    CCActionInterval* reverse() override;

protected:
    float m_fCenterXOrig;
    float m_fCenterYOrig;
    float m_fCenterZOrig;

    float m_fEyeXOrig;
    float m_fEyeYOrig;
    float m_fEyeZOrig;

    float m_fUpXOrig;
    float m_fUpYOrig;
    float m_fUpZOrig;
};

NS_CC_END

#endif
