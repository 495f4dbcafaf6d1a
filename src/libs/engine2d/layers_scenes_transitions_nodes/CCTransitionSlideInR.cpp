/*
 * Mirrors the left slide: the in scene starts on the right and both scenes move left, while the
 * inherited onEnter, easing and distance drive it.
 */
#include "layers_scenes_transitions_nodes/CCTransitionSlideInR.h"

#include "actions/CCMoveBy.h"
#include "ccMacros.h"

NS_CC_BEGIN

CCTransitionSlideInR* CCTransitionSlideInR::create(float t, CCScene* scene)
{
    CCTransitionSlideInR* transition = new CCTransitionSlideInR();
    // Handed to the pool first, so a script that survives a failed precondition leaks nothing.
    transition->autorelease();
    return transition->initWithDuration(t, scene) ? transition : nullptr;
}

void CCTransitionSlideInR::sceneOrder()
{
    m_bIsInSceneOnTop = true;
}

void CCTransitionSlideInR::initScenes()
{
    const CCSize d = slideDistance();
    // This offset and the move in action must cancel: on a window 480 wide, 479.5 - 479.5 leaves
    // the scene at 0.
    m_pInScene->setPosition(CCPoint(d.width, 0));
}

CCActionInterval* CCTransitionSlideInR::action()
{
    const CCSize d = slideDistance();
    return CCMoveBy::create(m_fDuration, CCPoint(-d.width, 0));
}

NS_CC_END
