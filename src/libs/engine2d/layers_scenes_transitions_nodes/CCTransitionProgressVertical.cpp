/*
 * Supplies a bar timer that drains downwards, while CCTransitionProgress takes the snapshot and
 * drives the percentage from 100 to 0.
 */
#include "layers_scenes_transitions_nodes/CCTransitionProgressVertical.h"

#include "ccMacros.h"
#include "misc_nodes/CCProgressTimer.h"

NS_CC_BEGIN

CCTransitionProgressVertical* CCTransitionProgressVertical::create(float t, CCScene* scene)
{
    CCTransitionProgressVertical* transition = new CCTransitionProgressVertical();
    // Handed to the pool first, so a script that survives a failed precondition leaks nothing.
    transition->autorelease();
    return transition->initWithDuration(t, scene) ? transition : nullptr;
}

CCProgressTimer* CCTransitionProgressVertical::progressTimerNodeWithRenderTexture(CCRenderTexture* texture)
{
    CCProgressTimer* node = centredTimer(texture);
    node->setType(kCCProgressTimerTypeBar);
    // Midpoint y of 0 pins the bar to the bottom edge: at 25 percent the lowest quarter remains,
    // at full width.
    node->setMidpoint(CCPoint(0, 0));
    node->setBarChangeRate(CCPoint(0, 1));
    node->setPercentage(100);
    return node;
}

NS_CC_END
