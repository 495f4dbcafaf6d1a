#include "layers_scenes_transitions_nodes/CCTransitionProgressRadialCW.h"

#include "ccMacros.h"
#include "misc_nodes/CCProgressTimer.h"

NS_CC_BEGIN

CCTransitionProgressRadialCW* CCTransitionProgressRadialCW::create(float t, CCScene* scene)
{
    CCTransitionProgressRadialCW* transition = new CCTransitionProgressRadialCW();
    if (transition->initWithDuration(t, scene))
    {
        transition->autorelease();
        return transition;
    }
    CC_SAFE_DELETE(transition);
    return nullptr;
}

CCProgressTimer* CCTransitionProgressRadialCW::progressTimerNodeWithRenderTexture(CCRenderTexture* texture)
{
    CCProgressTimer* node = centredTimer(texture);
    node->setType(kCCProgressTimerTypeRadial);
    node->setReverseDirection(true);
    node->setPercentage(100);
    return node;
}

NS_CC_END
