#include "layers_scenes_transitions_nodes/CCTransitionMoveInT.h"

#include "CCDirector.h"
#include "ccMacros.h"

NS_CC_BEGIN

CCTransitionMoveInT* CCTransitionMoveInT::create(float t, CCScene* scene)
{
    CCTransitionMoveInT* transition = new CCTransitionMoveInT();
    if (transition->initWithDuration(t, scene))
    {
        transition->autorelease();
        return transition;
    }
    CC_SAFE_DELETE(transition);
    return nullptr;
}

void CCTransitionMoveInT::initScenes()
{
    const CCSize s = CCDirector::sharedDirector()->getWinSize();
    m_pInScene->setPosition(CCPoint(0, s.height));
}

NS_CC_END
