/*
 * Moves both scenes right by the same distance over the same time, so they travel as one strip.
 * onEnter places the in scene through initScenes, then runs one eased move on each scene.
 * Subclasses change the direction by overriding initScenes and action, whose offsets must cancel
 * out.
 */
#include "layers_scenes_transitions_nodes/CCTransitionSlideInL.h"

#include "CCDirector.h"
#include "actions/CCCallFunc.h"
#include "actions/CCEaseOut.h"
#include "actions/CCMoveBy.h"
#include "actions/CCSequence.h"
#include "ccMacros.h"

NS_CC_BEGIN

CCTransitionSlideInL* CCTransitionSlideInL::create(float t, CCScene* scene)
{
    CCTransitionSlideInL* transition = new CCTransitionSlideInL();
    // Handed to the pool first, so a script that survives a failed precondition leaks nothing.
    transition->autorelease();
    return transition->initWithDuration(t, scene) ? transition : nullptr;
}

namespace {
const float kSlideGap = 0.5f;
}

CCSize CCTransitionSlideInL::slideDistance()
{
    const CCSize s = CCDirector::sharedDirector()->getWinSize();
    return CCSize(s.width - kSlideGap, s.height - kSlideGap);
}

void CCTransitionSlideInL::onEnter()
{
    CCTransitionScene::onEnter();
    initScenes();
    // Each scene needs a move of its own, since a running action keeps the state of a single
    // target.
    CCActionInterval* in = action();
    CCActionInterval* out = action();
    m_pInScene->runAction(easeActionWithAction(in));
    // The out scene's sequence alone calls finish, so the transition ends once.
    m_pOutScene->runAction(CCSequence::create(
        easeActionWithAction(out),
        CCCallFunc::create(this, callfunc_selector(CCTransitionScene::finish)),
        nullptr));
}

void CCTransitionSlideInL::sceneOrder()
{
    m_bIsInSceneOnTop = false;
}

void CCTransitionSlideInL::initScenes()
{
    // On a window 480 wide the in scene starts at -479.5, and the move of 479.5 brings it to 0.
    m_pInScene->setPosition(CCPoint(-slideDistance().width, 0));
}

CCActionInterval* CCTransitionSlideInL::action()
{
    return CCMoveBy::create(m_fDuration, CCPoint(slideDistance().width, 0));
}

CCActionInterval* CCTransitionSlideInL::easeActionWithAction(CCActionInterval* action)
{
    return CCEaseOut::create(action, 2.0f);
}

NS_CC_END
