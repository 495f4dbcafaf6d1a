#include "layers_scenes_transitions_nodes/CCTransitionFadeUp.h"

#include "actions/CCFadeOutUpTiles.h"
#include "ccMacros.h"

NS_CC_BEGIN

CCTransitionFadeUp* CCTransitionFadeUp::create(float t, CCScene* scene)
{
    CCTransitionFadeUp* transition = new CCTransitionFadeUp();
    if (transition->initWithDuration(t, scene))
    {
        transition->autorelease();
        return transition;
    }
    CC_SAFE_DELETE(transition);
    return nullptr;
}

CCActionInterval* CCTransitionFadeUp::actionWithSize(const CCSize& size)
{
    return CCFadeOutUpTiles::create(m_fDuration, size);
}

NS_CC_END
