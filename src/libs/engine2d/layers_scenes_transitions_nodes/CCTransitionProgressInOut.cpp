/*
 * Reverses the default progress wipe: setupTransition pictures the in scene and counts upwards,
 * and the timer opens from the middle.
 */
#include "layers_scenes_transitions_nodes/CCTransitionProgressInOut.h"

#include "ccMacros.h"
#include "misc_nodes/CCProgressTimer.h"

NS_CC_BEGIN

CCTransitionProgressInOut* CCTransitionProgressInOut::create(float t, CCScene* scene)
{
    CCTransitionProgressInOut* transition = new CCTransitionProgressInOut();
    // Handed to the pool first, so a script that survives a failed precondition leaks nothing.
    transition->autorelease();
    return transition->initWithDuration(t, scene) ? transition : nullptr;
}

CCProgressTimer* CCTransitionProgressInOut::progressTimerNodeWithRenderTexture(CCRenderTexture* texture)
{
    CCProgressTimer* node = centredTimer(texture);
    node->setType(kCCProgressTimerTypeBar);
    node->setMidpoint(CCPoint(0.5f, 0.5f));
    node->setBarChangeRate(CCPoint(1, 1));
    // Matches m_fFrom, so nothing of the in scene shows before the action starts.
    node->setPercentage(0);
    return node;
}

void CCTransitionProgressInOut::sceneOrder()
{
    // The live in scene stays beneath the out scene, leaving its growing picture as the visible
    // part until finish.
    m_bIsInSceneOnTop = false;
}

void CCTransitionProgressInOut::setupTransition()
{
    m_pSceneToBeModified = m_pInScene;
    m_fFrom = 0;
    m_fTo = 100;
}

NS_CC_END
