/*
 * Flips between two scenes about the horizontal axis in two equal halves. The out scene turns a
 * quarter away while shrinking to half size and is then hidden; the in scene waits out that half,
 * appears edge-on and turns to face the viewer as it grows to full size. onEnter builds both
 * sequences, and the in scene's one ends by calling finish.
 */
#include "layers_scenes_transitions_nodes/CCTransitionZoomFlipY.h"

#include "actions/CCOrbitCamera.h"
#include "actions/CCCallFunc.h"
#include "actions/CCDelayTime.h"
#include "actions/CCHide.h"
#include "actions/CCSequence.h"
#include "actions/CCShow.h"
#include "actions/CCScaleTo.h"
#include "actions/CCSpawn.h"

NS_CC_BEGIN

CCTransitionZoomFlipY* CCTransitionZoomFlipY::create(float t, CCScene* s, tOrientation o)
{
    CCTransitionZoomFlipY* transition = new CCTransitionZoomFlipY();
    // Handed to the pool first, so a script that survives a failed precondition leaks nothing.
    transition->autorelease();
    transition->initWithDuration(t, s, o);
    return transition;
}

void CCTransitionZoomFlipY::onEnter()
{
    CCTransitionSceneOriented::onEnter();
    m_pInScene->setVisible(false);
    const bool turned = m_eOrientation == kCCTransitionOrientationDownOver;
    // The in scene starts a quarter turn off and ends face on: 90 - 90 = 0, or 270 + 90 = 360.
    const float inAngleZ = turned ? 90 : 270;
    const float inDeltaZ = turned ? -90 : 90;
    const float outDeltaZ = turned ? -90 : 90;

    CCActionInterval* inOrbit = CCOrbitCamera::create(m_fDuration / 2, 1, 0, inAngleZ, inDeltaZ, 90, 0);
    CCActionInterval* outOrbit = CCOrbitCamera::create(m_fDuration / 2, 1, 0, 0, outDeltaZ, 90, 0);
    CCActionInterval* inAction = CCSequence::create(
        CCDelayTime::create(m_fDuration / 2),
        CCSpawn::create(inOrbit, CCScaleTo::create(m_fDuration / 2, 1.0f), CCShow::create(), nullptr),
        CCCallFunc::create(this, callfunc_selector(CCTransitionScene::finish)),
        nullptr);
    // The closing delay makes this sequence as long as the in scene's.
    CCActionInterval* outAction = CCSequence::create(
        CCSpawn::create(outOrbit, CCScaleTo::create(m_fDuration / 2, 0.5f), nullptr),
        CCHide::create(),
        CCDelayTime::create(m_fDuration / 2),
        nullptr);
    // Set after the actions are built, so they do not take it as their starting scale.
    m_pInScene->setScale(0.5f);
    m_pInScene->runAction(inAction);
    m_pOutScene->runAction(outAction);
}

NS_CC_END
