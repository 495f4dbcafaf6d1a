/*
 * Places the in scene one slide distance up and supplies a downward move of the same length, which
 * brings it to rest at the origin.
 */
#include "layers_scenes_transitions_nodes/CCTransitionSlideInT.h"

#include "actions/CCMoveBy.h"
#include "ccMacros.h"

NS_CC_BEGIN

CCTransitionSlideInT* CCTransitionSlideInT::create(float t, CCScene* scene)
{
    CCTransitionSlideInT* transition = new CCTransitionSlideInT();
    // Handed to the pool first, so a script that survives a failed precondition leaks nothing.
    transition->autorelease();
    return transition->initWithDuration(t, scene) ? transition : nullptr;
}

void CCTransitionSlideInT::sceneOrder()
{
    m_bIsInSceneOnTop = false;
}

void CCTransitionSlideInT::initScenes()
{
    const CCSize d = slideDistance();
    m_pInScene->setPosition(CCPoint(0, d.height));
}

CCActionInterval* CCTransitionSlideInT::action()
{
    const CCSize d = slideDistance();
    // The fall equals the start height, so on a window 320 high the in scene goes from 319.5 to 0.
    return CCMoveBy::create(m_fDuration, CCPoint(0, -d.height));
}

NS_CC_END
