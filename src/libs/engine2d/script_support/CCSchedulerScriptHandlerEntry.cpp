/*
 * Builds a script handler entry together with the timer that carries the same handler id and the
 * interval. On destruction the timer is released first; the base destructor then removes the
 * handler from the engine.
 */
#include "script_support/CCSchedulerScriptHandlerEntry.h"

#include "CCTimer.h"

NS_CC_BEGIN

CCSchedulerScriptHandlerEntry::CCSchedulerScriptHandlerEntry(int nHandler)
    : CCScriptHandlerEntry(nHandler)
    , m_pTimer(nullptr)
    , m_bPaused(false)
    , m_bMarkedForDeletion(false)
{
}

CCSchedulerScriptHandlerEntry::~CCSchedulerScriptHandlerEntry()
{
    CC_SAFE_RELEASE(m_pTimer);
}

CCSchedulerScriptHandlerEntry* CCSchedulerScriptHandlerEntry::create(int nHandler, float fInterval, bool bPaused)
{
    CCSchedulerScriptHandlerEntry* pEntry = new CCSchedulerScriptHandlerEntry(nHandler);
    pEntry->init(fInterval, bPaused);
    pEntry->autorelease();
    return pEntry;
}

bool CCSchedulerScriptHandlerEntry::init(float fInterval, bool bPaused)
{
    m_pTimer = new CCTimer();
    m_pTimer->initWithScriptHandler(m_nHandler, fInterval);
    m_pTimer->autorelease();
    // The new timer's count of 1 is owed to the pool, so this second count is the entry's own,
    // given back in the destructor.
    m_pTimer->retain();
    m_bPaused = bPaused;
    return true;
}

NS_CC_END
