#include "layers_scenes_transitions_nodes/CCTransitionMoveInT.h"

#include "CCDirector.h"
#include "ccMacros.h"

NS_CC_BEGIN

CCTransitionMoveInT* CCTransitionMoveInT::create(float t, CCScene* scene)
{
    CCTransitionMoveInT* transition = new CCTransitionMoveInT();
    // Handed to the pool first, so a script that survives a failed precondition leaks nothing.
    transition->autorelease();
    return transition->initWithDuration(t, scene) ? transition : nullptr;
}

void CCTransitionMoveInT::initScenes()
{
    const CCSize s = CCDirector::sharedDirector()->getWinSize();
    m_pInScene->setPosition(CCPoint(0, s.height));
}

NS_CC_END
