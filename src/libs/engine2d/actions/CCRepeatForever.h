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
};

// In the header: the action manager steps most of its actions through here, and inlines it.
inline void CCRepeatForever::step(float dt)
{
    m_pInnerAction->step(dt);
    if (m_pInnerAction->isDone())
    {
        restartInnerAction();
    }
}

NS_CC_END

#endif
