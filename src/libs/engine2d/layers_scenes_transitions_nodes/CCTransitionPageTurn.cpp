/*
 * Plays a page turn on a 3D grid over a single scene, with m_bBack deciding which one. Forwards,
 * the out scene is drawn on top and curls away; backwards, the in scene is on top and the same
 * turn runs in reverse. The flag therefore has to be set before the base initialisation, and both
 * sceneOrder and onEnter follow it.
 */
#include "layers_scenes_transitions_nodes/CCTransitionPageTurn.h"

#include "CCDirector.h"
#include "actions/CCCallFunc.h"
#include "actions/CCPageTurn3D.h"
#include "actions/CCReverseTime.h"
#include "actions/CCSequence.h"
#include "actions/CCShow.h"
#include "actions/CCStopGrid.h"

NS_CC_BEGIN

CCTransitionPageTurn::CCTransitionPageTurn()
    : m_bBack(false)
{
}

CCTransitionPageTurn* CCTransitionPageTurn::create(float t, CCScene* scene, bool backwards)
{
    CCTransitionPageTurn* transition = new CCTransitionPageTurn();
    // Handed to the pool first, so a script that survives a failed precondition leaks nothing.
    transition->autorelease();
    transition->initWithDuration(t, scene, backwards);
    return transition;
}

bool CCTransitionPageTurn::initWithDuration(float t, CCScene* scene, bool backwards)
{
    // Stored first: the base initialisation asks sceneOrder, which reads it.
    m_bBack = backwards;
    CCTransitionScene::initWithDuration(t, scene);
    return true;
}

void CCTransitionPageTurn::sceneOrder()
{
    // The scene that carries the grid has to be drawn last, or the other one would cover the
    // turning page.
    m_bIsInSceneOnTop = m_bBack;
}

CCActionInterval* CCTransitionPageTurn::actionWithSize(const CCSize& vector)
{
    CCActionInterval* turn = CCPageTurn3D::create(m_fDuration, vector);
    return m_bBack ? static_cast<CCActionInterval*>(CCReverseTime::create(turn)) : turn;
}

void CCTransitionPageTurn::onEnter()
{
    CCTransitionScene::onEnter();
    const CCSize s = CCDirector::sharedDirector()->getWinSize();
    // The finer division follows the longer side: a 480x320 window gets 16x12 cells, a 320x480 or
    // square one 12x16.
    const CCSize grid = s.width > s.height ? CCSize(16, 12) : CCSize(12, 16);
    CCActionInterval* action = actionWithSize(grid);

    if (!m_bBack)
    {
        // finish merely schedules the handover, so the sequence still goes on to CCStopGrid, which
        // takes the grid off the scene.
        m_pOutScene->runAction(CCSequence::create(
            action,
            CCCallFunc::create(this, callfunc_selector(CCTransitionScene::finish)),
            CCStopGrid::create(),
            nullptr));
    }
    else
    {
        // Hidden until CCShow runs as the turn starts; otherwise the in scene, being on top, could
        // flash up flat first.
        m_pInScene->setVisible(false);
        m_pInScene->runAction(CCSequence::create(
            CCShow::create(),
            action,
            CCCallFunc::create(this, callfunc_selector(CCTransitionScene::finish)),
            CCStopGrid::create(),
            nullptr));
    }
}

NS_CC_END
