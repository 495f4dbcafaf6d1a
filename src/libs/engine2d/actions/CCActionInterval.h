#ifndef ENGINE2D_ACTIONS_CCACTIONINTERVAL_H
#define ENGINE2D_ACTIONS_CCACTIONINTERVAL_H

#include <cfloat>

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

    // The time keeping of step without the update: advances the elapsed time by a frame and
    // returns the normalised time that step hands to update.
    float advanceClock(float dt);

    // advanceClock for a caller that asks CCActionInterval::isDone after an update that leaves
    // this action's clock alone: answers true, with the time, while the run is surely not
    // done, which the time already tells on most frames. Otherwise the clock has advanced and
    // clockTime tells the time.
    bool advanceClockWithinRun(float dt, float& time);

    // The normalised time the clock stands at.
    float clockTime() const;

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

private:
    void tickClock(float dt);
};

// In the header: actions that hold an inner interval action call these two directly every
// frame where its class keeps them (see ccKeepsTheIntervalClock).
inline bool CCActionInterval::isDone()
{
    return m_elapsed >= getDuration();
}

inline void CCActionInterval::tickClock(float dt)
{
    // The first step of a run shows the start state; its delta belongs to the frame in
    // which the action was added, not to the action.
    if (__builtin_expect(m_firstTick, false))
    {
        m_firstTick = false;
        m_elapsed = 0.0f;
    }
    else
    {
        m_elapsed += dt;
    }
}

inline float CCActionInterval::clockTime() const
{
    float t = m_elapsed / (getDuration() > FLT_EPSILON ? getDuration() : FLT_EPSILON);
    if (t >= 1.0f)
    {
        t = 1.0f;
    }
    if (!(t > 0.0f))
    {
        t = 0.0f;
    }
    return t;
}

inline float CCActionInterval::advanceClock(float dt)
{
    tickClock(dt);
    return clockTime();
}

// Elapsed over duration rounds below 1 only while elapsed is below duration.
inline bool CCActionInterval::advanceClockWithinRun(float dt, float& time)
{
    tickClock(dt);
    if (getDuration() > FLT_EPSILON)
    {
        const float t = m_elapsed / getDuration();
        if (t < 1.0f)
        {
            time = t > 0.0f ? t : 0.0f;
            return true;
        }
    }
    return false;
}

inline void CCActionInterval::step(float dt)
{
    update(advanceClock(dt));
}

NS_CC_END

#endif
