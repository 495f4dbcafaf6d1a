#include "layers_scenes_transitions_nodes/CCTransitionMoveInB.h"

#include "CCDirector.h"
#include "ccMacros.h"

NS_CC_BEGIN

CCTransitionMoveInB* CCTransitionMoveInB::create(float t, CCScene* scene)
{
    CCTransitionMoveInB* transition = new CCTransitionMoveInB();
    // Handed to the pool first, so a script that survives a failed precondition leaks nothing.
    transition->autorelease();
    return transition->initWithDuration(t, scene) ? transition : nullptr;
}

void CCTransitionMoveInB::initScenes()
{
    const CCSize s = CCDirector::sharedDirector()->getWinSize();
    m_pInScene->setPosition(CCPoint(0, -s.height));
}

NS_CC_END
