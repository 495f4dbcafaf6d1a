/*
 * Blinks a node by deriving its visibility from the elapsed fraction of the run, not by toggling
 * it, so skipped frames cannot upset the rhythm. startWithTarget saves the visibility that stop
 * later puts back.
 */
#include "actions/CCBlink.h"

#include <cmath>

#include "actions/CCCopyChain.h"
#include "base_nodes/CCNode.h"

NS_CC_BEGIN

CCBlink::CCBlink()
    : m_times(0)
    , m_originalState(false)
{
}

CCBlink* CCBlink::create(float duration, unsigned int uBlinks)
{
    CCBlink* pAction = new CCBlink();
    pAction->initWithDuration(duration, uBlinks);
    pAction->autorelease();
    return pAction;
}

bool CCBlink::initWithDuration(float duration, unsigned int uBlinks)
{
    CCActionInterval::initWithDuration(duration);
    m_times = uBlinks;
    return true;
}

CCObject* CCBlink::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCBlink> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    chain.copy()->initWithDuration(getDuration(), m_times);
    return chain.copy();
}

void CCBlink::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    m_originalState = pTarget->isVisible();
}

void CCBlink::stop()
{
    // Restored before the base class stop, while the target is still at hand.
    if (CCNode* pTarget = getTarget())
    {
        pTarget->setVisible(m_originalState);
    }
    CCActionInterval::stop();
}

// On the finishing step nothing is written: stop restores the visibility right after.
void CCBlink::update(float time)
{
    CCNode* pTarget = getTarget();
    if (pTarget && !isDone())
    {
        // Each blink is hidden for its first half and visible for its second. With 4 blinks a
        // slice is 0.25: time 0.3 is 0.05 into it, hidden; time 0.4 is 0.15 in, visible.
        float slice = 1.0f / m_times;
        float m = fmodf(time, slice);
        pTarget->setVisible(m > slice / 2);
    }
}

CCActionInterval* CCBlink::reverse()
{
    return create(getDuration(), m_times);
}

NS_CC_END
