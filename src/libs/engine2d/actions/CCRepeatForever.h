#ifndef ENGINE2D_ACTIONS_CCREPEATFOREVER_H
#define ENGINE2D_ACTIONS_CCREPEATFOREVER_H

#include "actions/CCActionInterval.h"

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

private:
    void restartInnerAction();

    CCActionInterval* m_pInnerAction;
    bool m_innerKeepsTheIntervalClock;
};

// In the header: the action manager steps most of its actions through here, and inlines it.
inline void CCRepeatForever::step(float dt)
{
    bool innerDone;
    if (m_innerKeepsTheIntervalClock)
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

NS_CC_END

#endif
