/*
 * Supplies a bar timer that drains sideways, while CCTransitionProgress takes the snapshot and
 * drives the percentage from 100 to 0.
 */
#include "layers_scenes_transitions_nodes/CCTransitionProgressHorizontal.h"

#include "ccMacros.h"
#include "misc_nodes/CCProgressTimer.h"

NS_CC_BEGIN

CCTransitionProgressHorizontal* CCTransitionProgressHorizontal::create(float t, CCScene* scene)
{
    CCTransitionProgressHorizontal* transition = new CCTransitionProgressHorizontal();
    // Handed to the pool first, so a script that survives a failed precondition leaks nothing.
    transition->autorelease();
    return transition->initWithDuration(t, scene) ? transition : nullptr;
}

CCProgressTimer* CCTransitionProgressHorizontal::progressTimerNodeWithRenderTexture(CCRenderTexture* texture)
{
    CCProgressTimer* node = centredTimer(texture);
    node->setType(kCCProgressTimerTypeBar);
    // Midpoint x of 1 pins the bar to the right edge: at 25 percent the rightmost quarter remains,
    // at full height.
    node->setMidpoint(CCPoint(1, 0));
    node->setBarChangeRate(CCPoint(1, 0));
    node->setPercentage(100);
    return node;
}

NS_CC_END
