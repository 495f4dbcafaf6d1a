/*
 * Hands the time step of a frame to three kinds of callbacks: per-frame updates kept in three
 * priority lists, interval timers grouped by target, and script entries. update runs them in that
 * order. Two hash tables keyed by the target's address find a target's update and timers, and
 * their entries hold a reference to the target while it is scheduled. Callbacks may unschedule
 * work during a pass, so removals that would free memory the loops still use are deferred: updates
 * and script entries are marked, while the running timer and its target's entry are kept until
 * their step ends.
 */
#include "CCScheduler.h"

#include <cstdlib>

#include <uthash.h>
#include <utlist.h>

#include "ccMacros.h"
#include "cocoa/CCArray.h"
#include "script_support/CCSchedulerScriptHandlerEntry.h"
#include "support/data_support/ccCArray.h"

NS_CC_BEGIN

namespace {

const unsigned int kTimerArrayCapacity = 10;
const unsigned int kScriptEntryArrayCapacity = 20;

} // namespace

// One per-frame update in one of the three priority lists.
struct _listEntry
{
    _listEntry* prev;
    _listEntry* next;
    CCObject* target;
    int priority;
    bool paused;
    // Set when the update is unscheduled while a pass runs: runUpdates skips the entry and the
    // sweep at the end of update frees it.
    bool markedForDeletion;
};

// Finds a target's update entry and the list that holds it; retains the target.
struct _hashUpdateEntry
{
    // Points at the scheduler's list head itself, so that deleting the first entry can move the
    // head.
    _listEntry** list;
    _listEntry* entry;
    CCObject* target;
    UT_hash_handle hh;
};

// The selector timers of one target; retains the target.
struct _hashSelectorEntry
{
    ccArray* timers;
    CCObject* target;
    // A field rather than a loop variable, so that unscheduleSelector can correct it when a
    // callback removes a timer.
    unsigned int timerIndex;
    CCTimer* currentTimer;
    // True once the running timer has been taken out of timers and carries an extra reference,
    // which runTimersOf gives back.
    bool currentTimerSalvaged;
    bool paused;
    UT_hash_handle hh;
};

CCScheduler::CCScheduler()
    : m_fTimeScale(1.0f)
    , m_pUpdatesNegList(nullptr)
    , m_pUpdates0List(nullptr)
    , m_pUpdatesPosList(nullptr)
    , m_pHashForUpdates(nullptr)
    , m_pHashForTimers(nullptr)
    , m_pCurrentTarget(nullptr)
    , m_bCurrentTargetSalvaged(false)
    , m_bUpdateHashLocked(false)
    , m_pScriptHandlerEntries(nullptr)
{
}

CCScheduler::~CCScheduler()
{
    unscheduleAll();
    CC_SAFE_RELEASE(m_pScriptHandlerEntries);
}

void CCScheduler::removeHashElement(_hashSelectorEntry* pElement)
{
    // The target is saved because its element is freed first. Its release comes last: it may
    // destroy the target, and by then the table no longer leads to it.
    CCObject* pTarget = pElement->target;
    ccArrayFree(pElement->timers);
    HASH_DEL(m_pHashForTimers, pElement);
    free(pElement);
    pTarget->release();
}

void CCScheduler::scheduleSelector(SEL_SCHEDULE pfnSelector, CCObject* pTarget, float fInterval, bool bPaused)
{
    scheduleSelector(pfnSelector, pTarget, fInterval, kCCRepeatForever, 0.0f, bPaused);
}

void CCScheduler::scheduleSelector(SEL_SCHEDULE pfnSelector, CCObject* pTarget, float fInterval,
                                   unsigned int repeat, float delay, bool bPaused)
{
    CCAssert(pfnSelector, "Argument selector must be non-NULL");
    CCAssert(pTarget, "Argument target must be non-NULL");

    _hashSelectorEntry* pElement = nullptr;
    HASH_FIND_PTR(m_pHashForTimers, &pTarget, pElement);
    if (!pElement)
    {
        pElement = static_cast<_hashSelectorEntry*>(calloc(1, sizeof(_hashSelectorEntry)));
        pElement->target = pTarget;
        pTarget->retain();
        HASH_ADD_PTR(m_pHashForTimers, target, pElement);
        pElement->paused = bPaused;
    }
    else
    {
        // A target has one pause state for its timers, so a further selector must arrive with the
        // same one.
        CCAssert(pElement->paused == bPaused, "");
    }

    if (!pElement->timers)
    {
        pElement->timers = ccArrayNew(kTimerArrayCapacity);
    }
    else
    {
        for (unsigned int i = 0; i < pElement->timers->num; ++i)
        {
            CCTimer* pTimer = static_cast<CCTimer*>(pElement->timers->arr[i]);
            if (pTimer->getSelector() == pfnSelector)
            {
                CCLog("CCScheduler#scheduleSelector. Selector already scheduled. Updating interval from: %.4f to %.4f",
                      pTimer->getInterval(), fInterval);
                // Only the interval changes for a selector that is already there; the new repeat
                // and delay are ignored.
                pTimer->setInterval(fInterval);
                return;
            }
        }
        ccArrayEnsureExtraCapacity(pElement->timers, 1);
    }

    CCTimer* pTimer = new CCTimer();
    pTimer->initWithTarget(pTarget, pfnSelector, fInterval, repeat, delay);
    pTimer->m_pScheduler = this;
    ccArrayAppendObject(pElement->timers, pTimer);
    pTimer->release();
}

void CCScheduler::unscheduleSelector(SEL_SCHEDULE pfnSelector, CCObject* pTarget)
{
    if (!pTarget || !pfnSelector)
    {
        return;
    }
    _hashSelectorEntry* pElement = nullptr;
    HASH_FIND_PTR(m_pHashForTimers, &pTarget, pElement);
    if (!pElement)
    {
        return;
    }

    for (unsigned int i = 0; i < pElement->timers->num; ++i)
    {
        CCTimer* pTimer = static_cast<CCTimer*>(pElement->timers->arr[i]);
        if (pTimer->getSelector() != pfnSelector)
        {
            continue;
        }
        if (pTimer == pElement->currentTimer && !pElement->currentTimerSalvaged)
        {
            // The running timer finishes its step; the pass releases it afterwards.
            pElement->currentTimer->retain();
            pElement->currentTimerSalvaged = true;
        }
        ccArrayRemoveObjectAtIndex(pElement->timers, i, true);
        // Removal shifts later timers down by one, so the pass index follows. With timer 2 running
        // and timer 0 removed, it goes from 2 to 1 and the loop's increment leads to the timer
        // that was at 3. When timer 0 removes itself, the unsigned index wraps around and the
        // increment brings it back to 0.
        if (pElement->timerIndex >= i)
        {
            pElement->timerIndex--;
        }
        if (pElement->timers->num == 0)
        {
            // runTimers still needs the element of the current target to find the next one, so it
            // only gets a flag here.
            if (m_pCurrentTarget == pElement)
            {
                m_bCurrentTargetSalvaged = true;
            }
            else
            {
                removeHashElement(pElement);
            }
        }
        return;
    }
}

void CCScheduler::priorityIn(_listEntry** ppList, CCObject* pTarget, int nPriority, bool bPaused)
{
    _listEntry* pListElement = static_cast<_listEntry*>(calloc(1, sizeof(_listEntry)));
    pListElement->target = pTarget;
    pListElement->priority = nPriority;
    pListElement->paused = bPaused;

    _listEntry* pFirstGreater = nullptr;
    // Finds the first strictly greater priority, so equal priorities keep their scheduling order:
    // adding -3 to -5, -3, -1 puts it just before -1.
    for (_listEntry* pElement = *ppList; pElement; pElement = pElement->next)
    {
        if (nPriority < pElement->priority)
        {
            pFirstGreater = pElement;
            break;
        }
    }
    if (pFirstGreater)
    {
        DL_PREPEND_ELEM(*ppList, pFirstGreater, pListElement);
    }
    else
    {
        DL_APPEND(*ppList, pListElement);
    }

    _hashUpdateEntry* pHashElement = static_cast<_hashUpdateEntry*>(calloc(1, sizeof(_hashUpdateEntry)));
    pHashElement->target = pTarget;
    pTarget->retain();
    pHashElement->list = ppList;
    pHashElement->entry = pListElement;
    HASH_ADD_PTR(m_pHashForUpdates, target, pHashElement);
}

void CCScheduler::appendIn(_listEntry** ppList, CCObject* pTarget, bool bPaused)
{
    // calloc leaves the priority at 0, the value shared by this list, and the deletion mark clear.
    _listEntry* pListElement = static_cast<_listEntry*>(calloc(1, sizeof(_listEntry)));
    pListElement->target = pTarget;
    pListElement->paused = bPaused;
    DL_APPEND(*ppList, pListElement);

    _hashUpdateEntry* pHashElement = static_cast<_hashUpdateEntry*>(calloc(1, sizeof(_hashUpdateEntry)));
    pHashElement->target = pTarget;
    pTarget->retain();
    pHashElement->list = ppList;
    pHashElement->entry = pListElement;
    HASH_ADD_PTR(m_pHashForUpdates, target, pHashElement);
}

void CCScheduler::scheduleUpdateForTarget(CCObject* pTarget, int nPriority, bool bPaused)
{
    _hashUpdateEntry* pHashElement = nullptr;
    HASH_FIND_PTR(m_pHashForUpdates, &pTarget, pHashElement);
    if (pHashElement)
    {
        // Only an update unscheduled during this pass may come back; it keeps its old settings.
        CCAssert(pHashElement->entry->markedForDeletion, "");
        pHashElement->entry->markedForDeletion = false;
        return;
    }

    if (nPriority == 0)
    {
        appendIn(&m_pUpdates0List, pTarget, bPaused);
    }
    else if (nPriority < 0)
    {
        priorityIn(&m_pUpdatesNegList, pTarget, nPriority, bPaused);
    }
    else
    {
        priorityIn(&m_pUpdatesPosList, pTarget, nPriority, bPaused);
    }
}

void CCScheduler::removeUpdateFromHash(_listEntry* entry)
{
    _hashUpdateEntry* pElement = nullptr;
    HASH_FIND_PTR(m_pHashForUpdates, &entry->target, pElement);
    if (!pElement)
    {
        return;
    }
    CCObject* pTarget = pElement->target;
    // The list entry goes before the hash element, which supplies both its address and its list
    // head.
    DL_DELETE(*pElement->list, pElement->entry);
    free(pElement->entry);
    HASH_DEL(m_pHashForUpdates, pElement);
    free(pElement);
    pTarget->release();
}

void CCScheduler::unscheduleUpdateForTarget(const CCObject* pTarget)
{
    if (!pTarget)
    {
        return;
    }
    _hashUpdateEntry* pElement = nullptr;
    HASH_FIND_PTR(m_pHashForUpdates, &pTarget, pElement);
    if (!pElement)
    {
        return;
    }
    // During a pass the entry is only marked, because runUpdates may be standing on it or hold it
    // as its saved next entry.
    if (m_bUpdateHashLocked)
    {
        pElement->entry->markedForDeletion = true;
    }
    else
    {
        removeUpdateFromHash(pElement->entry);
    }
}

void CCScheduler::unscheduleAllForTarget(CCObject* pTarget)
{
    if (!pTarget)
    {
        return;
    }
    _hashSelectorEntry* pElement = nullptr;
    HASH_FIND_PTR(m_pHashForTimers, &pTarget, pElement);
    if (pElement)
    {
        if (pElement->currentTimer && !pElement->currentTimerSalvaged
            && ccArrayContainsObject(pElement->timers, pElement->currentTimer))
        {
            // Clearing the array would drop the running timer's reference in the middle of its
            // step.
            pElement->currentTimer->retain();
            pElement->currentTimerSalvaged = true;
        }
        ccArrayRemoveAllObjects(pElement->timers);
        if (m_pCurrentTarget == pElement)
        {
            m_bCurrentTargetSalvaged = true;
        }
        else
        {
            removeHashElement(pElement);
        }
    }
    unscheduleUpdateForTarget(pTarget);
}

void CCScheduler::unscheduleAll()
{
    unscheduleAllWithMinPriority(kCCPrioritySystem);
}

void CCScheduler::unscheduleUpdatesWithMinPriority(_listEntry* pList, int nMinPriority)
{
    _listEntry* pEntry = nullptr;
    _listEntry* pNext = nullptr;
    DL_FOREACH_SAFE(pList, pEntry, pNext)
    {
        if (pEntry->priority >= nMinPriority)
        {
            unscheduleUpdateForTarget(pEntry->target);
        }
    }
}

void CCScheduler::unscheduleAllWithMinPriority(int nMinPriority)
{
    _hashSelectorEntry* pElement = m_pHashForTimers;
    // Timers have no priority, so every target in this table loses its timers whatever the minimum
    // is, and its update with them. The next element is read first because the current one may be
    // freed.
    while (pElement)
    {
        _hashSelectorEntry* pNext = static_cast<_hashSelectorEntry*>(pElement->hh.next);
        unscheduleAllForTarget(pElement->target);
        pElement = pNext;
    }

    // The sign picks the lists worth scanning: with a minimum of 0 the negative list is skipped,
    // with 5 only the positive list is scanned, entry by entry.
    if (nMinPriority < 0)
    {
        unscheduleUpdatesWithMinPriority(m_pUpdatesNegList, nMinPriority);
    }
    if (nMinPriority <= 0)
    {
        unscheduleUpdatesWithMinPriority(m_pUpdates0List, nMinPriority);
    }
    unscheduleUpdatesWithMinPriority(m_pUpdatesPosList, nMinPriority);

    if (m_pScriptHandlerEntries)
    {
        m_pScriptHandlerEntries->removeAllObjects();
    }
}

unsigned int CCScheduler::scheduleScriptFunc(unsigned int nHandler, float fInterval, bool bPaused)
{
    CCSchedulerScriptHandlerEntry* pEntry = CCSchedulerScriptHandlerEntry::create(nHandler, fInterval, bPaused);
    if (!m_pScriptHandlerEntries)
    {
        m_pScriptHandlerEntries = CCArray::createWithCapacity(kScriptEntryArrayCapacity);
        m_pScriptHandlerEntries->retain();
    }
    m_pScriptHandlerEntries->addObject(pEntry);
    return pEntry->getEntryId();
}

void CCScheduler::unscheduleScriptEntry(unsigned int uScheduleScriptEntryID)
{
    if (!m_pScriptHandlerEntries)
    {
        return;
    }
    for (int i = static_cast<int>(m_pScriptHandlerEntries->count()) - 1; i >= 0; --i)
    {
        CCSchedulerScriptHandlerEntry* pEntry =
            static_cast<CCSchedulerScriptHandlerEntry*>(m_pScriptHandlerEntries->objectAtIndex(i));
        if (static_cast<unsigned int>(pEntry->getEntryId()) == uScheduleScriptEntryID)
        {
            // Only a mark: runScriptEntries removes the entry when it next reaches it, so the
            // indices of a running pass stay valid.
            pEntry->markedForDeletion();
            return;
        }
    }
}

void CCScheduler::pauseTarget(CCObject* pTarget)
{
    setTargetPaused(pTarget, true);
}

void CCScheduler::resumeTarget(CCObject* pTarget)
{
    setTargetPaused(pTarget, false);
}

void CCScheduler::setTargetPaused(CCObject* pTarget, bool bPaused)
{
    CCAssert(pTarget != nullptr, "");
    _hashSelectorEntry* pElement = nullptr;
    HASH_FIND_PTR(m_pHashForTimers, &pTarget, pElement);
    if (pElement)
    {
        pElement->paused = bPaused;
    }
    _hashUpdateEntry* pElementUpdate = nullptr;
    HASH_FIND_PTR(m_pHashForUpdates, &pTarget, pElementUpdate);
    if (pElementUpdate)
    {
        CCAssert(pElementUpdate->entry != nullptr, "");
        pElementUpdate->entry->paused = bPaused;
    }
}

void CCScheduler::runUpdates(_listEntry* pList, float dt)
{
    _listEntry* pEntry = nullptr;
    _listEntry* pNext = nullptr;
    // Unscheduling from within update only marks entries while the lock is held, so the saved next
    // entry stays allocated.
    DL_FOREACH_SAFE(pList, pEntry, pNext)
    {
        if (!pEntry->paused && !pEntry->markedForDeletion)
        {
            pEntry->target->update(dt);
        }
    }
}

void CCScheduler::runTimersOf(_hashSelectorEntry* pElement, float dt)
{
    // The count is read again on each step, so a timer appended by a callback can still run in
    // this pass.
    for (pElement->timerIndex = 0; pElement->timerIndex < pElement->timers->num; ++pElement->timerIndex)
    {
        pElement->currentTimer = static_cast<CCTimer*>(pElement->timers->arr[pElement->timerIndex]);
        pElement->currentTimerSalvaged = false;
        pElement->currentTimer->update(dt);
        if (pElement->currentTimerSalvaged)
        {
            pElement->currentTimer->release();
        }
        pElement->currentTimer = nullptr;
    }
}

void CCScheduler::runTimers(float dt)
{
    _hashSelectorEntry* pElement = m_pHashForTimers;
    while (pElement)
    {
        m_pCurrentTarget = pElement;
        m_bCurrentTargetSalvaged = false;
        // Checked once per target: a callback that pauses its own target does not stop the timers
        // left in this step.
        if (!pElement->paused)
        {
            runTimersOf(pElement, dt);
        }
        // Read after the callbacks, which may add or remove other targets, and before the current
        // element can be freed.
        pElement = static_cast<_hashSelectorEntry*>(pElement->hh.next);
        // The count is tested too because a callback may unschedule everything and then schedule a
        // new timer, which keeps the element in use.
        if (m_bCurrentTargetSalvaged && m_pCurrentTarget->timers->num == 0)
        {
            removeHashElement(m_pCurrentTarget);
        }
    }
}

void CCScheduler::runScriptEntries(float dt)
{
    if (!m_pScriptHandlerEntries)
    {
        return;
    }
    // Runs backwards, so removing entry i leaves the indices still to visit unchanged. If entry 2
    // marks entry 0, that one goes in this pass; if entry 0 marks entry 2, it goes in the next.
    for (int i = static_cast<int>(m_pScriptHandlerEntries->count()) - 1; i >= 0; --i)
    {
        // A script callback may empty the list (unscheduleAll): skip what is gone.
        if (i >= static_cast<int>(m_pScriptHandlerEntries->count()))
        {
            continue;
        }
        CCSchedulerScriptHandlerEntry* pEntry =
            static_cast<CCSchedulerScriptHandlerEntry*>(m_pScriptHandlerEntries->objectAtIndex(i));
        if (pEntry->isMarkedForDeletion())
        {
            m_pScriptHandlerEntries->removeObjectAtIndex(i);
        }
        else if (!pEntry->isPaused())
        {
            // Held across the call so that a callback removing every entry cannot free
            // the timer that is running.
            pEntry->retain();
            pEntry->getTimer()->update(dt);
            pEntry->release();
        }
    }
}

void CCScheduler::removeMarkedUpdates(_listEntry* pList)
{
    _listEntry* pEntry = nullptr;
    _listEntry* pNext = nullptr;
    DL_FOREACH_SAFE(pList, pEntry, pNext)
    {
        if (pEntry->markedForDeletion)
        {
            removeUpdateFromHash(pEntry);
        }
    }
}

void CCScheduler::update(float dt)
{
    m_bUpdateHashLocked = true;
    if (m_fTimeScale != 1.0f)
    {
        // Scales the step for all callbacks alike: at 0.5 a step of 0.016 becomes 0.008.
        dt *= m_fTimeScale;
    }

    runUpdates(m_pUpdatesNegList, dt);
    runUpdates(m_pUpdates0List, dt);
    runUpdates(m_pUpdatesPosList, dt);
    runTimers(dt);
    runScriptEntries(dt);
    // The sweep waits until timers and scripts have run as well, since the lock is still held for
    // them and their callbacks may mark updates.
    removeMarkedUpdates(m_pUpdatesNegList);
    removeMarkedUpdates(m_pUpdates0List);
    removeMarkedUpdates(m_pUpdatesPosList);

    m_bUpdateHashLocked = false;
    m_pCurrentTarget = nullptr;
}

NS_CC_END
