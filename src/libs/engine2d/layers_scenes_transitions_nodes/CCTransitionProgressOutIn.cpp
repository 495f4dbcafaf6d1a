/*
 * Supplies a bar timer that closes in on the window's centre as the inherited action takes it from
 * 100 to 0.
 */
#include "layers_scenes_transitions_nodes/CCTransitionProgressOutIn.h"

#include "ccMacros.h"
#include "misc_nodes/CCProgressTimer.h"

NS_CC_BEGIN

CCTransitionProgressOutIn* CCTransitionProgressOutIn::create(float t, CCScene* scene)
{
    CCTransitionProgressOutIn* transition = new CCTransitionProgressOutIn();
    // Handed to the pool first, so a script that survives a failed precondition leaks nothing.
    transition->autorelease();
    return transition->initWithDuration(t, scene) ? transition : nullptr;
}

CCProgressTimer* CCTransitionProgressOutIn::progressTimerNodeWithRenderTexture(CCRenderTexture* texture)
{
    CCProgressTimer* node = centredTimer(texture);
    node->setType(kCCProgressTimerTypeBar);
    node->setMidpoint(CCPoint(0.5f, 0.5f));
    // Both axes change together: at 50 percent a 480x320 picture is 240x160, a quarter of its
    // area.
    node->setBarChangeRate(CCPoint(1, 1));
    node->setPercentage(100);
    return node;
}

NS_CC_END
