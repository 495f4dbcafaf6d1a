/*
 * Flips between two scenes by orbiting the camera of each for half the duration, one after the
 * other. The out scene turns until it is edge-on and is hidden, then the in scene appears edge-on
 * and turns to face the viewer.
 */
#include "layers_scenes_transitions_nodes/CCTransitionFlipX.h"

#include "actions/CCOrbitCamera.h"
#include "actions/CCCallFunc.h"
#include "actions/CCDelayTime.h"
#include "actions/CCHide.h"
#include "actions/CCSequence.h"
#include "actions/CCShow.h"

NS_CC_BEGIN

CCTransitionFlipX* CCTransitionFlipX::create(float t, CCScene* s, tOrientation o)
{
    CCTransitionFlipX* transition = new CCTransitionFlipX();
    // Handed to the pool first, so a script that survives a failed precondition leaks nothing.
    transition->autorelease();
    transition->initWithDuration(t, s, o);
    return transition;
}

void CCTransitionFlipX::onEnter()
{
    CCTransitionSceneOriented::onEnter();
    m_pInScene->setVisible(false);
    const bool turned = m_eOrientation == kCCTransitionOrientationRightOver;
    // Right over takes the in scene from 270 to 360 degrees and the out scene from 0 to 90;
    // otherwise they run from 90 to 0 and from 0 to -90.
    const float inAngleZ = turned ? 270 : 90;
    const float inDeltaZ = turned ? 90 : -90;
    const float outDeltaZ = turned ? 90 : -90;

    CCActionInterval* inOrbit = CCOrbitCamera::create(m_fDuration / 2, 1, 0, inAngleZ, inDeltaZ, 0, 0);
    CCActionInterval* outOrbit = CCOrbitCamera::create(m_fDuration / 2, 1, 0, 0, outDeltaZ, 0, 0);
    // The delay keeps the in scene hidden until the other has turned away.
    CCActionInterval* inAction = CCSequence::create(
        CCDelayTime::create(m_fDuration / 2),
        CCShow::create(),
        inOrbit,
        CCCallFunc::create(this, callfunc_selector(CCTransitionScene::finish)),
        nullptr);
    CCActionInterval* outAction = CCSequence::create(outOrbit, CCHide::create(), CCDelayTime::create(m_fDuration / 2), nullptr);
    m_pInScene->runAction(inAction);
    m_pOutScene->runAction(outAction);
}

NS_CC_END
