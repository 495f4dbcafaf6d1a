#include "layers_scenes_transitions_nodes/CCTransitionFadeUp.h"

#include "actions/CCFadeOutUpTiles.h"
#include "ccMacros.h"

NS_CC_BEGIN

CCTransitionFadeUp* CCTransitionFadeUp::create(float t, CCScene* scene)
{
    CCTransitionFadeUp* transition = new CCTransitionFadeUp();
    // Handed to the pool first, so a script that survives a failed precondition leaks nothing.
    transition->autorelease();
    return transition->initWithDuration(t, scene) ? transition : nullptr;
}

CCActionInterval* CCTransitionFadeUp::actionWithSize(const CCSize& size)
{
    return CCFadeOutUpTiles::create(m_fDuration, size);
}

NS_CC_END
