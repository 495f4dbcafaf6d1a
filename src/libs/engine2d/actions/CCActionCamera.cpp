/*
 * Records the camera's starting state for derived camera actions and supplies their default
 * reverse.
 */
#include "actions/CCActionCamera.h"

#include "CCCamera.h"
#include "actions/CCReverseTime.h"
#include "base_nodes/CCNode.h"

NS_CC_BEGIN

CCActionCamera::CCActionCamera()
    : m_fCenterXOrig(0.0f)
    , m_fCenterYOrig(0.0f)
    , m_fCenterZOrig(0.0f)
    , m_fEyeXOrig(0.0f)
    , m_fEyeYOrig(0.0f)
    , m_fEyeZOrig(0.0f)
    , m_fUpXOrig(0.0f)
    , m_fUpYOrig(0.0f)
    , m_fUpZOrig(0.0f)
{
}

void CCActionCamera::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    CCCamera* pCamera = pTarget->getCamera();
    // Read again on every start, so a reused action begins from the camera's current state.
    pCamera->getCenterXYZ(&m_fCenterXOrig, &m_fCenterYOrig, &m_fCenterZOrig);
    pCamera->getEyeXYZ(&m_fEyeXOrig, &m_fEyeYOrig, &m_fEyeZOrig);
    pCamera->getUpXYZ(&m_fUpXOrig, &m_fUpYOrig, &m_fUpZOrig);
}

CCActionInterval* CCActionCamera::reverse()
{
    // Wraps this action to run its time backwards, which needs no knowledge of what a derived
    // class does to the camera.
    return CCReverseTime::create(this);
}

NS_CC_END
