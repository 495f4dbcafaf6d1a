#ifndef ENGINE2D_ACTIONS_CCBLINK_H
#define ENGINE2D_ACTIONS_CCBLINK_H

#include "actions/CCActionInterval.h"

NS_CC_BEGIN

// Hides and shows the target a number of times; stopping restores its visibility.
class CCBlink : public CCActionInterval
{
public:
    CCBlink();

    static CCBlink* create(float duration, unsigned int uBlinks);

    bool initWithDuration(float duration, unsigned int uBlinks);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void stop() override;
    void update(float time) override;
    CCActionInterval* reverse() override;

private:
    unsigned int m_times;
    bool m_originalState;
};

NS_CC_END

#endif
