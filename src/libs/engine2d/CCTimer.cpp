/*
 * Counts frame time for one callback and fires it when a delay or interval has passed. The
 * scheduler's steps enter through update, which handles the plain endless timer itself and hands
 * timers with a delay or a repeat limit to updateCounted. Both paths call fire before they adjust
 * the elapsed time, because the callback receives that time as its argument. A step fires at most
 * once, however large its delta.
 */
#include "CCTimer.h"

#include "CCDirector.h"
#include "CCScheduler.h"
#include "script_support/CCScriptSupport.h"

NS_CC_BEGIN

namespace {

// Elapsed time of a timer that has not taken its first step yet.
const float kTimerNotStarted = -1.0f;

} // namespace

CCTimer::CCTimer()
    : m_pTarget(nullptr)
    , m_fElapsed(kTimerNotStarted)
    , m_bRunForever(false)
    , m_bUseDelay(false)
    , m_uTimesExecuted(0)
    , m_uRepeat(0)
    , m_fDelay(0.0f)
    , m_fInterval(0.0f)
    , m_pfnSelector(nullptr)
    , m_nScriptHandler(0)
    , m_pScheduler(nullptr)
{
}

CCTimer* CCTimer::timerWithScriptHandler(int nHandler, float fSeconds)
{
    CCTimer* pTimer = new CCTimer();
    pTimer->initWithScriptHandler(nHandler, fSeconds);
    pTimer->autorelease();
    return pTimer;
}

bool CCTimer::initWithScriptHandler(int nHandler, float fSeconds)
{
    m_nScriptHandler = nHandler;
    m_fElapsed = kTimerNotStarted;
    m_fInterval = fSeconds;
    return true;
}

bool CCTimer::initWithTarget(CCObject* pTarget, SEL_SCHEDULE pfnSelector, float fSeconds,
                             unsigned int nRepeat, float fDelay)
{
    // The target is stored without being retained.
    m_pTarget = pTarget;
    m_pfnSelector = pfnSelector;
    m_fElapsed = kTimerNotStarted;
    m_fInterval = fSeconds;
    m_fDelay = fDelay;
    m_bUseDelay = fDelay > 0.0f;
    m_uRepeat = nRepeat;
    m_bRunForever = nRepeat == kCCRepeatForever;
    return true;
}

void CCTimer::fire()
{
    if (m_pTarget && m_pfnSelector)
    {
        (m_pTarget->*m_pfnSelector)(m_fElapsed);
    }
    if (m_nScriptHandler)
    {
        CCScriptEngineProtocol* pEngine = CCScriptEngineManager::sharedManager()->getScriptEngine();
        if (pEngine)
        {
            pEngine->executeSchedule(m_nScriptHandler, m_fElapsed);
        }
    }
}

void CCTimer::update(float dt)
{
    // An exact comparison works because the marker is assigned, never computed. With an interval
    // of 0.5 and steps of 0.3, the first step is dropped, the second gives 0.3 and the third fires
    // with 0.6.
    if (m_fElapsed == kTimerNotStarted)
    {
        // The first step only starts the clock; its delta is dropped.
        m_fElapsed = 0.0f;
        m_uTimesExecuted = 0;
        return;
    }
    if (m_bRunForever && !m_bUseDelay)
    {
        m_fElapsed += dt;
        if (m_fElapsed >= m_fInterval)
        {
            fire();
            // Time beyond the interval is discarded, so long frames push later firings back.
            m_fElapsed = 0.0f;
        }
        return;
    }
    updateCounted(dt);
}

void CCTimer::updateCounted(float dt)
{
    m_fElapsed += dt;
    if (m_bUseDelay)
    {
        // The end of the delay is itself a firing and counts towards the repeats. With a delay of
        // 1.0 and 1.2 elapsed, the callback gets 1.2 and 0.2 carries over into the first interval.
        // Clearing m_bUseDelay then sends an endless timer down the short path in update.
        if (m_fElapsed >= m_fDelay)
        {
            fire();
            m_fElapsed -= m_fDelay;
            m_uTimesExecuted += 1;
            m_bUseDelay = false;
        }
    }
    else if (m_fElapsed >= m_fInterval)
    {
        fire();
        m_fElapsed = 0.0f;
        m_uTimesExecuted += 1;
    }

    // The comparison is strict because m_uRepeat excludes the first firing: with a repeat of 2,
    // the third firing brings the count to 3 and ends the timer.
    if (!m_bRunForever && m_uTimesExecuted > m_uRepeat)
    {
        CCScheduler* pScheduler = m_pScheduler ? m_pScheduler : CCDirector::sharedDirector()->getScheduler();
        // Kept last, since the scheduler may drop its hold on this timer here and no member should
        // be read afterwards.
        pScheduler->unscheduleSelector(m_pfnSelector, m_pTarget);
    }
}

NS_CC_END
