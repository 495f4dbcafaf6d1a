/*
 * Runs a tile effect on the out scene over the full duration, while the in scene is given no
 * action of its own. onEnter queues the effect, then finish, then the stopping of the grid, all on
 * the out scene.
 */
#include "layers_scenes_transitions_nodes/CCTransitionTurnOffTiles.h"

#include "actions/CCCallFunc.h"
#include "actions/CCSequence.h"
#include "actions/CCStopGrid.h"
#include "actions/CCTurnOffTiles.h"
#include "ccMacros.h"
#include "layers_scenes_transitions_nodes/CCTransitionTileGrid.h"

NS_CC_BEGIN

CCTransitionTurnOffTiles* CCTransitionTurnOffTiles::create(float t, CCScene* scene)
{
    CCTransitionTurnOffTiles* transition = new CCTransitionTurnOffTiles();
    // Handed to the pool first, so a script that survives a failed precondition leaks nothing.
    transition->autorelease();
    return transition->initWithDuration(t, scene) ? transition : nullptr;
}

void CCTransitionTurnOffTiles::sceneOrder()
{
    // The out scene must be drawn on top, or its vanishing tiles would uncover nothing.
    m_bIsInSceneOnTop = false;
}

void CCTransitionTurnOffTiles::onEnter()
{
    CCTransitionScene::onEnter();
    m_pOutScene->runAction(CCSequence::create(
        easeActionWithAction(CCTurnOffTiles::create(m_fDuration, transitionTileGrid())),
        CCCallFunc::create(this, callfunc_selector(CCTransitionScene::finish)),
        CCStopGrid::create(),
        nullptr));
}

CCActionInterval* CCTransitionTurnOffTiles::easeActionWithAction(CCActionInterval* action)
{
    // No easing is applied, but onEnter still goes through this method, so a subclass can add
    // some.
    return action;
}

NS_CC_END
