#include "layers_scenes_transitions_nodes/CCTransitionProgressRadialCCW.h"

#include "ccMacros.h"
#include "misc_nodes/CCProgressTimer.h"

NS_CC_BEGIN

CCTransitionProgressRadialCCW* CCTransitionProgressRadialCCW::create(float t, CCScene* scene)
{
    CCTransitionProgressRadialCCW* transition = new CCTransitionProgressRadialCCW();
    // Handed to the pool first, so a script that survives a failed precondition leaks nothing.
    transition->autorelease();
    return transition->initWithDuration(t, scene) ? transition : nullptr;
}

CCProgressTimer* CCTransitionProgressRadialCCW::progressTimerNodeWithRenderTexture(CCRenderTexture* texture)
{
    CCProgressTimer* node = centredTimer(texture);
    node->setType(kCCProgressTimerTypeRadial);
    node->setReverseDirection(false);
    node->setPercentage(100);
    return node;
}

NS_CC_END
