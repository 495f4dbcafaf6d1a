/*
 * Covers the in scene with the out scene and runs a tile effect on the latter until it has
 * vanished. Subclasses keep this flow and replace only actionWithSize to choose another effect.
 */
#include "layers_scenes_transitions_nodes/CCTransitionFadeTR.h"

#include "actions/CCCallFunc.h"
#include "actions/CCFadeOutTRTiles.h"
#include "actions/CCSequence.h"
#include "actions/CCStopGrid.h"
#include "ccMacros.h"
#include "layers_scenes_transitions_nodes/CCTransitionTileGrid.h"

NS_CC_BEGIN

CCTransitionFadeTR* CCTransitionFadeTR::create(float t, CCScene* scene)
{
    CCTransitionFadeTR* transition = new CCTransitionFadeTR();
    // Handed to the pool first, so a script that survives a failed precondition leaks nothing.
    transition->autorelease();
    return transition->initWithDuration(t, scene) ? transition : nullptr;
}

void CCTransitionFadeTR::sceneOrder()
{
    // The out scene has to be drawn on top, or its vanishing tiles would uncover nothing.
    m_bIsInSceneOnTop = false;
}

void CCTransitionFadeTR::onEnter()
{
    CCTransitionScene::onEnter();
    // Finish runs once the tiles are gone, and the grid is then stopped on the out scene.
    m_pOutScene->runAction(CCSequence::create(
        easeActionWithAction(actionWithSize(transitionTileGrid())),
        CCCallFunc::create(this, callfunc_selector(CCTransitionScene::finish)),
        CCStopGrid::create(),
        nullptr));
}

CCActionInterval* CCTransitionFadeTR::actionWithSize(const CCSize& size)
{
    return CCFadeOutTRTiles::create(m_fDuration, size);
}

CCActionInterval* CCTransitionFadeTR::easeActionWithAction(CCActionInterval* action)
{
    // No easing: the tiles keep a linear pace unless a subclass overrides this.
    return action;
}

NS_CC_END
