/*
 * Builds one spin-and-shrink sequence for the out scene and plays its reverse on the in scene,
 * each taking half of the duration.
 */
#include "layers_scenes_transitions_nodes/CCTransitionRotoZoom.h"

#include "actions/CCCallFunc.h"
#include "actions/CCDelayTime.h"
#include "actions/CCRotateBy.h"
#include "actions/CCScaleBy.h"
#include "actions/CCSequence.h"
#include "actions/CCSpawn.h"
#include "ccMacros.h"

NS_CC_BEGIN

CCTransitionRotoZoom* CCTransitionRotoZoom::create(float t, CCScene* scene)
{
    CCTransitionRotoZoom* transition = new CCTransitionRotoZoom();
    // Handed to the pool first, so a script that survives a failed precondition leaks nothing.
    transition->autorelease();
    return transition->initWithDuration(t, scene) ? transition : nullptr;
}

void CCTransitionRotoZoom::onEnter()
{
    CCTransitionScene::onEnter();
    // Must be the inverse of the reversed scaling, which multiplies by 1000: 0.001 grows back to
    // exactly full size.
    m_pInScene->setScale(0.001f);
    m_pOutScene->setScale(1.0f);
    m_pInScene->setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_pOutScene->setAnchorPoint(CCPoint(0.5f, 0.5f));

    // The delay fills the second half. Reversed, it comes first, so in a two second transition the
    // in scene waits one second while the out scene spins away.
    CCActionInterval* rotozoom = CCSequence::create(
        CCSpawn::create(CCScaleBy::create(m_fDuration / 2, 0.001f),
                        CCRotateBy::create(m_fDuration / 2, 360 * 2),
                        nullptr),
        CCDelayTime::create(m_fDuration / 2),
        nullptr);

    m_pOutScene->runAction(rotozoom);
    m_pInScene->runAction(CCSequence::create(
        rotozoom->reverse(),
        CCCallFunc::create(this, callfunc_selector(CCTransitionScene::finish)),
        nullptr));
}

NS_CC_END
