/*
 * Scales both scenes at once over the full duration, with the same easing, and lets the out
 * scene's sequence call finish.
 */
#include "layers_scenes_transitions_nodes/CCTransitionShrinkGrow.h"

#include "actions/CCCallFunc.h"
#include "actions/CCEaseOut.h"
#include "actions/CCScaleTo.h"
#include "actions/CCSequence.h"
#include "ccMacros.h"

NS_CC_BEGIN

CCTransitionShrinkGrow* CCTransitionShrinkGrow::create(float t, CCScene* scene)
{
    CCTransitionShrinkGrow* transition = new CCTransitionShrinkGrow();
    // Handed to the pool first, so a script that survives a failed precondition leaks nothing.
    transition->autorelease();
    return transition->initWithDuration(t, scene) ? transition : nullptr;
}

void CCTransitionShrinkGrow::onEnter()
{
    CCTransitionScene::onEnter();
    m_pInScene->setScale(0.001f);
    m_pOutScene->setScale(1.0f);
    // Scaling happens around the anchor, so on a 480 wide window the in scene grows from x 320
    // while the out scene shrinks towards x 160.
    m_pInScene->setAnchorPoint(CCPoint(2 / 3.0f, 0.5f));
    m_pOutScene->setAnchorPoint(CCPoint(1 / 3.0f, 0.5f));

    m_pInScene->runAction(easeActionWithAction(CCScaleTo::create(m_fDuration, 1.0f)));
    m_pOutScene->runAction(CCSequence::create(
        easeActionWithAction(CCScaleTo::create(m_fDuration, 0.01f)),
        CCCallFunc::create(this, callfunc_selector(CCTransitionScene::finish)),
        nullptr));
}

CCActionInterval* CCTransitionShrinkGrow::easeActionWithAction(CCActionInterval* action)
{
    // Rate 2 gives a fast start and a slow end: a quarter of the time in, half of the scaling is
    // done.
    return CCEaseOut::create(action, 2.0f);
}

NS_CC_END
