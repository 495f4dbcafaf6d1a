/*
 * Sets the starting offset, motion and draw order for a slide upwards, leaving the rest to
 * CCTransitionSlideInL.
 */
#include "layers_scenes_transitions_nodes/CCTransitionSlideInB.h"

#include "actions/CCMoveBy.h"
#include "ccMacros.h"

NS_CC_BEGIN

CCTransitionSlideInB* CCTransitionSlideInB::create(float t, CCScene* scene)
{
    CCTransitionSlideInB* transition = new CCTransitionSlideInB();
    // Handed to the pool first, so a script that survives a failed precondition leaks nothing.
    transition->autorelease();
    return transition->initWithDuration(t, scene) ? transition : nullptr;
}

void CCTransitionSlideInB::sceneOrder()
{
    m_bIsInSceneOnTop = true;
}

void CCTransitionSlideInB::initScenes()
{
    const CCSize d = slideDistance();
    m_pInScene->setPosition(CCPoint(0, -d.height));
}

CCActionInterval* CCTransitionSlideInB::action()
{
    const CCSize d = slideDistance();
    // Cancels the offset from initScenes: with a distance of 320 the in scene goes from -320 to 0.
    return CCMoveBy::create(m_fDuration, CCPoint(0, d.height));
}

NS_CC_END
