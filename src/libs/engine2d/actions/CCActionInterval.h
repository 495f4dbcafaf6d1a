#ifndef ENGINE2D_ACTIONS_CCACTIONINTERVAL_H
#define ENGINE2D_ACTIONS_CCACTIONINTERVAL_H

#include "actions/CCFiniteTimeAction.h"

NS_CC_BEGIN

// An action that lasts a given time: turns the frame deltas into a normalised time from 0
// to 1 and hands it to update.
class CCActionInterval : public CCFiniteTimeAction
{
public:
    CCActionInterval();

    static CCActionInterval* create(float d);

    // A duration of exactly 0 becomes the float epsilon, so the time never divides by zero.
    bool initWithDuration(float d);

    float getElapsed() const { return m_elapsed; }

    CCObject* copyWithZone(CCZone* pZone) override;
    bool isDone() override;
    void startWithTarget(CCNode* pTarget) override;
    void step(float dt) override;
    CCActionInterval* reverse() override;

    // Only effects with an amplitude answer these.
    virtual void setAmplitudeRate(float amp);
    virtual float getAmplitudeRate();

protected:
    float m_elapsed;
    bool m_firstTick;
};

NS_CC_END

#endif
