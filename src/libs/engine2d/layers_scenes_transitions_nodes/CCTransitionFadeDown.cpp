#include "layers_scenes_transitions_nodes/CCTransitionFadeDown.h"

#include "actions/CCFadeOutDownTiles.h"
#include "ccMacros.h"

NS_CC_BEGIN

CCTransitionFadeDown* CCTransitionFadeDown::create(float t, CCScene* scene)
{
    CCTransitionFadeDown* transition = new CCTransitionFadeDown();
    if (transition->initWithDuration(t, scene))
    {
        transition->autorelease();
        return transition;
    }
    CC_SAFE_DELETE(transition);
    return nullptr;
}

CCActionInterval* CCTransitionFadeDown::actionWithSize(const CCSize& size)
{
    return CCFadeOutDownTiles::create(m_fDuration, size);
}

NS_CC_END
