/*
 * Declares the scheduler that turns one update call per frame into three kinds of callback:
 * per-frame updates, selector timers and script entries. Callers deal in targets, selectors,
 * priorities and entry ids, while the list and hash entry types are only forward declared and stay
 * internal. Control also comes back from below: a CCTimer whose repeats are used up calls
 * unscheduleSelector on its scheduler.
 */
#ifndef ENGINE2D_CCSCHEDULER_H
#define ENGINE2D_CCSCHEDULER_H

#include <climits>

#include "CCTimer.h"

NS_CC_BEGIN

class CCArray;
struct _listEntry;
struct _hashUpdateEntry;
struct _hashSelectorEntry;

// The priority of the engine's own per-frame work (the action manager): before everything else.
static const int kCCPrioritySystem = INT_MIN;

// The engine's time service: per-frame updates ordered by priority, selector timers per
// target and script timers, all driven by one update call per frame.
class CCScheduler : public CCObject
{
public:
    CCScheduler();
    virtual ~CCScheduler();

    float getTimeScale() const { return m_fTimeScale; }
    // Stored as given, without a range check.
    void setTimeScale(float fTimeScale) { m_fTimeScale = fTimeScale; }

    virtual void update(float dt) override;

    // CCTimer counts repeat as firings after the first: 0 fires once, 2 fires three times, and
    // kCCRepeatForever never runs out.
    void scheduleSelector(SEL_SCHEDULE pfnSelector, CCObject* pTarget, float fInterval,
                          unsigned int repeat, float delay, bool bPaused);
    void scheduleSelector(SEL_SCHEDULE pfnSelector, CCObject* pTarget, float fInterval, bool bPaused);
    // CCTimer::updateCounted calls this from inside the timer's own step, so it has to cope with
    // removing the timer that is running.
    void unscheduleSelector(SEL_SCHEDULE pfnSelector, CCObject* pTarget);

    void scheduleUpdateForTarget(CCObject* pTarget, int nPriority, bool bPaused);
    void unscheduleUpdateForTarget(const CCObject* pTarget);

    void unscheduleAllForTarget(CCObject* pTarget);
    void unscheduleAll();
    void unscheduleAllWithMinPriority(int nMinPriority);

    unsigned int scheduleScriptFunc(unsigned int nHandler, float fInterval, bool bPaused);
    void unscheduleScriptEntry(unsigned int uScheduleScriptEntryID);

    void pauseTarget(CCObject* pTarget);
    void resumeTarget(CCObject* pTarget);

private:
    void setTargetPaused(CCObject* pTarget, bool bPaused);
    void removeHashElement(_hashSelectorEntry* pElement);
    void removeUpdateFromHash(_listEntry* entry);
    // The list head is passed by address here and in appendIn, so that an insertion can change
    // which entry comes first.
    void priorityIn(_listEntry** ppList, CCObject* pTarget, int nPriority, bool bPaused);
    void appendIn(_listEntry** ppList, CCObject* pTarget, bool bPaused);
    void unscheduleUpdatesWithMinPriority(_listEntry* pList, int nMinPriority);
    void runUpdates(_listEntry* pList, float dt);
    void runTimers(float dt);
    void runTimersOf(_hashSelectorEntry* pElement, float dt);
    void runScriptEntries(float dt);
    void removeMarkedUpdates(_listEntry* pList);

    float m_fTimeScale;
    _listEntry* m_pUpdatesNegList;
    _listEntry* m_pUpdates0List;
    _listEntry* m_pUpdatesPosList;
    _hashUpdateEntry* m_pHashForUpdates;
    _hashSelectorEntry* m_pHashForTimers;
    _hashSelectorEntry* m_pCurrentTarget;
    bool m_bCurrentTargetSalvaged;
    bool m_bUpdateHashLocked;
    CCArray* m_pScriptHandlerEntries;
};

NS_CC_END

#endif
