#ifndef ENGINE2D_ACTIONS_CCREPEATFOREVER_H
#define ENGINE2D_ACTIONS_CCREPEATFOREVER_H

#include "actions/CCActionInterval.h"
#include "actions/CCIntervalDispatch.h"

NS_CC_BEGIN

// Runs an interval action over and over; never done.
class CCRepeatForever : public CCActionInterval
{
public:
    CCRepeatForever();
    ~CCRepeatForever() override;

    static CCRepeatForever* create(CCActionInterval* pAction);

    bool initWithAction(CCActionInterval* pAction);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void step(float dt) override;
    bool isDone() override;
    CCActionInterval* reverse() override;

    // The step, for a caller that has asked stepsOnlyItsTarget: the inner action and its
    // parts are of the listed classes and the target keeps the node's own accessors.
    inline void stepInPlace(float dt);

private:
    float startNextCycle();
    void restartInnerAction();
    void restartInnerActionInPlace();
    // The rest of stepInPlace on a frame that may end the inner action's run: once a cycle.
    [[gnu::cold]] void endCycleInPlace();

    CCActionInterval* m_pInnerAction;
    bool m_innerKeepsTheIntervalClock;
    CCIntervalUpdate m_innerUpdate;
};

// In the header: the action manager steps most of its actions through here, and inlines it.
[[gnu::always_inline]] inline void CCRepeatForever::step(float dt)
{
    bool innerDone;
    if (m_innerUpdate != CCIntervalUpdate::Virtual)
    {
        ccUpdateDirectly<false>(m_innerUpdate, m_pInnerAction, m_pInnerAction->advanceClock(dt));
        innerDone = m_pInnerAction->CCActionInterval::isDone();
    }
    else if (m_innerKeepsTheIntervalClock)
    {
        m_pInnerAction->CCActionInterval::step(dt);
        innerDone = m_pInnerAction->CCActionInterval::isDone();
    }
    else
    {
        m_pInnerAction->step(dt);
        innerDone = m_pInnerAction->isDone();
    }
    if (innerDone)
    {
        restartInnerAction();
    }
}

[[gnu::always_inline]] inline void CCRepeatForever::stepInPlace(float dt)
{
    float time;
    if (m_pInnerAction->advanceClockWithinRun(dt, time))
    {
        ccUpdateDirectly<true>(m_innerUpdate, m_pInnerAction, time);
        return;
    }
    endCycleInPlace();
}

NS_CC_END

#endif
