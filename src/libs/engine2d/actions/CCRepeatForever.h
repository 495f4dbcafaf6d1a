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
    CCActionInterval* m_pInnerAction;
};

NS_CC_END

#endif
