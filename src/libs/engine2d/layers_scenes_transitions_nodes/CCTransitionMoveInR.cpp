#include "layers_scenes_transitions_nodes/CCTransitionMoveInR.h"

#include "CCDirector.h"
#include "ccMacros.h"

NS_CC_BEGIN

CCTransitionMoveInR* CCTransitionMoveInR::create(float t, CCScene* scene)
{
    CCTransitionMoveInR* transition = new CCTransitionMoveInR();
    // Handed to the pool first, so a script that survives a failed precondition leaks nothing.
    transition->autorelease();
    return transition->initWithDuration(t, scene) ? transition : nullptr;
}

void CCTransitionMoveInR::initScenes()
{
    const CCSize s = CCDirector::sharedDirector()->getWinSize();
    m_pInScene->setPosition(CCPoint(s.width, 0));
}

NS_CC_END
