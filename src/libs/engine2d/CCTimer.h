#ifndef ENGINE2D_CCTIMER_H
#define ENGINE2D_CCTIMER_H

#include "cocoa/CCObject.h"

NS_CC_BEGIN

class CCScheduler;

typedef void (CCObject::*SEL_SCHEDULE)(float);
#define schedule_selector(_SELECTOR) (::engine2d::SEL_SCHEDULE)(&_SELECTOR)

// The repeat count that means "fire until unscheduled".
static const unsigned int kCCRepeatForever = 0xFFFFFFFE;

// One scheduled callback: a member function of a target, a script handler, or both.
class CCTimer : public CCObject
{
public:
    CCTimer();

    static CCTimer* timerWithScriptHandler(int nHandler, float fSeconds);

    bool initWithTarget(CCObject* pTarget, SEL_SCHEDULE pfnSelector, float fSeconds,
                        unsigned int nRepeat, float fDelay);
    bool initWithScriptHandler(int nHandler, float fSeconds);

    float getInterval() const { return m_fInterval; }
    void setInterval(float fInterval) { m_fInterval = fInterval; }
    SEL_SCHEDULE getSelector() const { return m_pfnSelector; }
    int getScriptHandler() const { return m_nScriptHandler; }

    virtual void update(float dt) override;

private:
    friend class CCScheduler;

    void fire();
    void updateCounted(float dt);

    CCObject* m_pTarget;
    float m_fElapsed;
    bool m_bRunForever;
    bool m_bUseDelay;
    unsigned int m_uTimesExecuted;
    unsigned int m_uRepeat;
    float m_fDelay;
    float m_fInterval;
    SEL_SCHEDULE m_pfnSelector;
    int m_nScriptHandler;
    // The scheduler that runs this timer, which removes it once its repeats are done; the
    // director's when the timer was not made by a scheduler. Not retained: the scheduler
    // holds the timer, not the other way round.
    CCScheduler* m_pScheduler;
};

NS_CC_END

#endif
