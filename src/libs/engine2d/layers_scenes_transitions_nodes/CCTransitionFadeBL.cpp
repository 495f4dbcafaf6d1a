#include "layers_scenes_transitions_nodes/CCTransitionFadeBL.h"

#include "actions/CCFadeOutBLTiles.h"
#include "ccMacros.h"

NS_CC_BEGIN

CCTransitionFadeBL* CCTransitionFadeBL::create(float t, CCScene* scene)
{
    CCTransitionFadeBL* transition = new CCTransitionFadeBL();
    // Handed to the pool first, so a script that survives a failed precondition leaks nothing.
    transition->autorelease();
    return transition->initWithDuration(t, scene) ? transition : nullptr;
}

CCActionInterval* CCTransitionFadeBL::actionWithSize(const CCSize& size)
{
    return CCFadeOutBLTiles::create(m_fDuration, size);
}

NS_CC_END
