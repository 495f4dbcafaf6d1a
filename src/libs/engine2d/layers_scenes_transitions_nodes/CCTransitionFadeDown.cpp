#include "layers_scenes_transitions_nodes/CCTransitionFadeDown.h"

#include "actions/CCFadeOutDownTiles.h"
#include "ccMacros.h"

NS_CC_BEGIN

CCTransitionFadeDown* CCTransitionFadeDown::create(float t, CCScene* scene)
{
    CCTransitionFadeDown* transition = new CCTransitionFadeDown();
    // Handed to the pool first, so a script that survives a failed precondition leaks nothing.
    transition->autorelease();
    return transition->initWithDuration(t, scene) ? transition : nullptr;
}

CCActionInterval* CCTransitionFadeDown::actionWithSize(const CCSize& size)
{
    return CCFadeOutDownTiles::create(m_fDuration, size);
}

NS_CC_END
