#include "layers_scenes_transitions_nodes/CCTransitionProgressOutIn.h"

#include "ccMacros.h"
#include "misc_nodes/CCProgressTimer.h"

NS_CC_BEGIN

CCTransitionProgressOutIn* CCTransitionProgressOutIn::create(float t, CCScene* scene)
{
    CCTransitionProgressOutIn* transition = new CCTransitionProgressOutIn();
    if (transition->initWithDuration(t, scene))
    {
        transition->autorelease();
        return transition;
    }
    CC_SAFE_DELETE(transition);
    return nullptr;
}

CCProgressTimer* CCTransitionProgressOutIn::progressTimerNodeWithRenderTexture(CCRenderTexture* texture)
{
    CCProgressTimer* node = centredTimer(texture);
    node->setType(kCCProgressTimerTypeBar);
    node->setMidpoint(CCPoint(0.5f, 0.5f));
    node->setBarChangeRate(CCPoint(1, 1));
    node->setPercentage(100);
    return node;
}

NS_CC_END
