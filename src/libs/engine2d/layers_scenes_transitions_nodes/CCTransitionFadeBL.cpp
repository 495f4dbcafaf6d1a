#include "layers_scenes_transitions_nodes/CCTransitionFadeBL.h"

#include "actions/CCFadeOutBLTiles.h"
#include "ccMacros.h"

NS_CC_BEGIN

CCTransitionFadeBL* CCTransitionFadeBL::create(float t, CCScene* scene)
{
    CCTransitionFadeBL* transition = new CCTransitionFadeBL();
    if (transition->initWithDuration(t, scene))
    {
        transition->autorelease();
        return transition;
    }
    CC_SAFE_DELETE(transition);
    return nullptr;
}

CCActionInterval* CCTransitionFadeBL::actionWithSize(const CCSize& size)
{
    return CCFadeOutBLTiles::create(m_fDuration, size);
}

NS_CC_END
