/*
 * Ties a script handler to a timer and two flags that its user reads. The paused flag is set once
 * at creation, and the deletion mark only goes from false to true.
 */
#ifndef ENGINE2D_SCRIPT_SUPPORT_CCSCHEDULERSCRIPTHANDLERENTRY_H
#define ENGINE2D_SCRIPT_SUPPORT_CCSCHEDULERSCRIPTHANDLERENTRY_H

#include "script_support/CCScriptSupport.h"

NS_CC_BEGIN

class CCTimer;

// A script function the scheduler calls at an interval, through the timer it owns.
class CCSchedulerScriptHandlerEntry : public CCScriptHandlerEntry
{
public:
    static CCSchedulerScriptHandlerEntry* create(int nHandler, float fInterval, bool bPaused);
    virtual ~CCSchedulerScriptHandlerEntry();

    // Borrowed: the entry holds the reference, so retain the timer to keep it longer than the
    // entry.
    CCTimer* getTimer() const { return m_pTimer; }
    bool isPaused() const { return m_bPaused; }
    void markedForDeletion() { m_bMarkedForDeletion = true; }
    bool isMarkedForDeletion() const { return m_bMarkedForDeletion; }

private:
    explicit CCSchedulerScriptHandlerEntry(int nHandler);
    bool init(float fInterval, bool bPaused);

    CCTimer* m_pTimer;
    bool m_bPaused;
    bool m_bMarkedForDeletion;
};

NS_CC_END

#endif
