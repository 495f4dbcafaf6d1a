#ifndef ENGINE2D_ACTIONS_CCREPEAT_H
#define ENGINE2D_ACTIONS_CCREPEAT_H

#include "actions/CCActionInterval.h"

NS_CC_BEGIN

// Runs an action a number of times.
class CCRepeat : public CCActionInterval
{
public:
    CCRepeat();
    ~CCRepeat() override;

    static CCRepeat* create(CCFiniteTimeAction* pAction, unsigned int times);

    bool initWithAction(CCFiniteTimeAction* pAction, unsigned int times);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void stop() override;
    void update(float t) override;
    bool isDone() override;
    CCActionInterval* reverse() override;

private:
    void finishRepetitionsUpTo(float t);
    float innerShare() const;

    unsigned int m_times;
    unsigned int m_total;
    float m_nextDt;
    bool m_actionInstant;
    CCFiniteTimeAction* m_pInnerAction;
    // The count given at creation; copies and reverses repeat as often as this one.
    unsigned int m_count;
};

NS_CC_END

#endif
