/*
 * Slides the in scene from outside the window to the origin, then finishes. Subclasses can
 * override initScenes to start from another side, since the movement always ends at (0, 0).
 */
#include "layers_scenes_transitions_nodes/CCTransitionMoveInL.h"

#include "CCDirector.h"
#include "actions/CCCallFunc.h"
#include "actions/CCEaseOut.h"
#include "actions/CCMoveTo.h"
#include "actions/CCSequence.h"
#include "ccMacros.h"

NS_CC_BEGIN

CCTransitionMoveInL* CCTransitionMoveInL::create(float t, CCScene* scene)
{
    CCTransitionMoveInL* transition = new CCTransitionMoveInL();
    // Handed to the pool first, so a script that survives a failed precondition leaks nothing.
    transition->autorelease();
    return transition->initWithDuration(t, scene) ? transition : nullptr;
}

void CCTransitionMoveInL::onEnter()
{
    CCTransitionScene::onEnter();
    // Must precede the action, because CCMoveTo takes the scene's position at its start as the
    // point to move from.
    initScenes();
    m_pInScene->runAction(CCSequence::create(
        easeActionWithAction(action()),
        CCCallFunc::create(this, callfunc_selector(CCTransitionScene::finish)),
        nullptr));
}

void CCTransitionMoveInL::initScenes()
{
    const CCSize s = CCDirector::sharedDirector()->getWinSize();
    m_pInScene->setPosition(CCPoint(-s.width, 0));
}

CCActionInterval* CCTransitionMoveInL::action()
{
    return CCMoveTo::create(m_fDuration, CCPoint(0, 0));
}

CCActionInterval* CCTransitionMoveInL::easeActionWithAction(CCActionInterval* action)
{
    // A rate of 2 takes the square root of the elapsed fraction, so the scene is halfway after a
    // quarter of the time and slows towards the end.
    return CCEaseOut::create(action, 2.0f);
}

NS_CC_END
