#include "actions/CCActionManager.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <typeinfo>

#include "actions/CCAction.h"
#include "actions/CCActionAllocator.h"
#include "actions/CCRepeatForever.h"
#include "base_nodes/CCNode.h"
#include "ccMacros.h"
#include "cocoa/CCSet.h"

NS_CC_BEGIN

namespace {

bool containsAction(CCAction* const* actions, unsigned int num, const CCAction* pAction)
{
    for (unsigned int i = 0; i < num; ++i)
    {
        if (actions[i] == pAction)
        {
            return true;
        }
    }
    return false;
}

} // namespace

CCActionManager::CCActionManager()
    : m_listStale(true)
    , m_removedRecords(0)
    , m_walks(0)
    , m_currentTarget(kNoRecord)
    , m_bCurrentTargetSalvaged(false)
{
}

CCActionManager::~CCActionManager()
{
    removeAllActions();
}

CCActionManager::TargetRecord* CCActionManager::findRecord(CCObject* pTarget)
{
    const unsigned int place = m_places.find(pTarget);
    return place == kNoRecord ? nullptr : &m_records[place];
}

unsigned int CCActionManager::addRecord(CCNode* pTarget, bool paused)
{
    TargetRecord record;
    memset(&record, 0, sizeof(record));
    CCObject* pKey = pTarget;
    record.target = pKey;
    record.max = kInlineActions;
    record.paused = paused;
    pTarget->retain();
    forgetListedActions();
    m_records.push_back(record);
    const unsigned int place = static_cast<unsigned int>(m_records.size() - 1);
    m_places.set(pKey, place);
    return place;
}

// Actions run by the actions being released may reach back into the manager and add
// targets, which moves the records: each round reads the record again by its place.
void CCActionManager::releaseAllActions(unsigned int place)
{
    forgetListedActions();
    while (m_records[place].num > 0)
    {
        TargetRecord& record = m_records[place];
        record.actions()[--record.num]->release();
    }
}

void CCActionManager::deleteRecord(unsigned int place)
{
    if (!m_records[place].target)
    {
        return;
    }
    releaseAllActions(place);
    TargetRecord& record = m_records[place];
    CCObject* pTarget = record.target;
    if (!pTarget)
    {
        return;
    }
    if (record.max != kInlineActions)
    {
        free(record.spilledActions);
    }
    m_places.erase(pTarget);
    memset(&record, 0, sizeof(record));
    record.max = kInlineActions;
    record.paused = true;
    ++m_removedRecords;
    // Last: the target's end may end this manager too.
    pTarget->release();
}

// Records are only moved between walks over them, and only once a good part of them stand
// empty, so that closing up costs little per removed target.
void CCActionManager::closeUpRemovedRecords()
{
    if (m_walks > 0 || 4 * m_removedRecords <= m_records.size())
    {
        return;
    }
    forgetListedActions();
    unsigned int kept = 0;
    for (unsigned int place = 0; place < m_records.size(); ++place)
    {
        if (!m_records[place].target)
        {
            continue;
        }
        if (kept != place)
        {
            m_records[kept] = m_records[place];
            m_places.set(m_records[kept].target, kept);
        }
        ++kept;
    }
    m_records.resize(kept);
    m_removedRecords = 0;
}

void CCActionManager::appendAction(unsigned int place, CCAction* pAction)
{
    TargetRecord& record = m_records[place];
    if (record.num == record.max)
    {
        const unsigned int capacity = record.max * 2;
        CCAction** grown = static_cast<CCAction**>(malloc(capacity * sizeof(CCAction*)));
        memcpy(grown, record.actions(), record.num * sizeof(CCAction*));
        if (record.max != kInlineActions)
        {
            free(record.spilledActions);
        }
        record.spilledActions = grown;
        record.max = capacity;
    }
    pAction->retain();
    forgetListedActions();
    record.actions()[record.num++] = pAction;
}

void CCActionManager::removeActionAtIndex(unsigned int uIndex, unsigned int place)
{
    TargetRecord& record = m_records[place];
    CCAction** actions = record.actions();
    CCAction* pAction = actions[uIndex];
    if (pAction == record.currentAction && !record.currentActionSalvaged)
    {
        // Removed during its own step: it stays alive until the step returns.
        pAction->retain();
        record.currentActionSalvaged = true;
    }
    forgetListedActions();
    --record.num;
    memmove(&actions[uIndex], &actions[uIndex + 1], (record.num - uIndex) * sizeof(CCAction*));

    // Unsigned on purpose: at 0 it wraps, and the pass's increment brings it back to the
    // entry that moved into the freed place.
    if (record.actionIndex >= uIndex)
    {
        record.actionIndex--;
    }
    pAction->release();

    if (m_records[place].target && m_records[place].num == 0)
    {
        if (m_currentTarget == place)
        {
            m_bCurrentTargetSalvaged = true;
        }
        else
        {
            deleteRecord(place);
        }
    }
}

void CCActionManager::pauseTarget(CCObject* pTarget)
{
    TargetRecord* pRecord = findRecord(pTarget);
    if (pRecord && !pRecord->paused)
    {
        pRecord->paused = true;
        forgetListedActions();
    }
}

void CCActionManager::resumeTarget(CCObject* pTarget)
{
    TargetRecord* pRecord = findRecord(pTarget);
    if (pRecord && pRecord->paused)
    {
        pRecord->paused = false;
        forgetListedActions();
    }
}

CCSet* CCActionManager::pauseAllRunningActions()
{
    CCSet* idsWithActions = new CCSet();
    idsWithActions->autorelease();
    for (TargetRecord& record : m_records)
    {
        if (record.target && !record.paused)
        {
            record.paused = true;
            forgetListedActions();
            idsWithActions->addObject(record.target);
        }
    }
    return idsWithActions;
}

void CCActionManager::resumeTargets(CCSet* targetsToResume)
{
    for (CCSetIterator it = targetsToResume->begin(); it != targetsToResume->end(); ++it)
    {
        resumeTarget(*it);
    }
}

void CCActionManager::addAction(CCAction* pAction, CCNode* pTarget, bool paused)
{
    CCAssert(pAction != nullptr, "");
    CCAssert(pTarget != nullptr, "");

    unsigned int place = m_places.find(pTarget);
    if (place == kNoRecord)
    {
        place = addRecord(pTarget, paused);
    }

    CCAssert(!containsAction(m_records[place].actions(), m_records[place].num, pAction), "");
    appendAction(place, pAction);
    pAction->startWithTarget(pTarget);
}

void CCActionManager::removeAllActions()
{
    ++m_walks;
    for (unsigned int place = 0; place < m_records.size(); ++place)
    {
        if (m_records[place].target)
        {
            removeAllActionsFromTarget(m_records[place].target);
        }
    }
    --m_walks;
    closeUpRemovedRecords();
}

void CCActionManager::removeAllActionsFromTarget(CCObject* pTarget)
{
    if (!pTarget)
    {
        return;
    }
    const unsigned int place = m_places.find(pTarget);
    if (place == kNoRecord)
    {
        return;
    }
    TargetRecord& record = m_records[place];
    if (record.currentAction && !record.currentActionSalvaged
        && containsAction(record.actions(), record.num, record.currentAction))
    {
        record.currentAction->retain();
        record.currentActionSalvaged = true;
    }
    releaseAllActions(place);
    if (m_currentTarget == place)
    {
        m_bCurrentTargetSalvaged = true;
    }
    else
    {
        deleteRecord(place);
    }
}

void CCActionManager::removeAction(CCAction* pAction)
{
    if (!pAction)
    {
        return;
    }
    const unsigned int place = m_places.find(pAction->getOriginalTarget());
    if (place == kNoRecord)
    {
        CCLog("engine2d: removeAction: Target not found");
        return;
    }
    TargetRecord& record = m_records[place];
    CCAction** actions = record.actions();
    for (unsigned int i = 0; i < record.num; ++i)
    {
        if (actions[i] == pAction)
        {
            removeActionAtIndex(i, place);
            return;
        }
    }
}

void CCActionManager::removeActionByTag(unsigned int tag, CCObject* pTarget)
{
    CCAssert(static_cast<int>(tag) != kCCActionTagInvalid, "");
    CCAssert(pTarget != nullptr, "");
    const unsigned int place = m_places.find(pTarget);
    if (place == kNoRecord)
    {
        return;
    }
    TargetRecord& record = m_records[place];
    CCAction** actions = record.actions();
    for (unsigned int i = 0; i < record.num; ++i)
    {
        if (actions[i]->getTag() == static_cast<int>(tag) && actions[i]->getOriginalTarget() == pTarget)
        {
            removeActionAtIndex(i, place);
            break;
        }
    }
}

CCAction* CCActionManager::getActionByTag(unsigned int tag, CCObject* pTarget)
{
    CCAssert(static_cast<int>(tag) != kCCActionTagInvalid, "");
    TargetRecord* pRecord = findRecord(pTarget);
    if (!pRecord)
    {
        return nullptr;
    }
    CCAction** actions = pRecord->actions();
    for (unsigned int i = 0; i < pRecord->num; ++i)
    {
        if (actions[i]->getTag() == static_cast<int>(tag))
        {
            return actions[i];
        }
    }
    CCLog("engine2d : getActionByTag(tag = %d): Action not found", static_cast<int>(tag));
    return nullptr;
}

unsigned int CCActionManager::numberOfRunningActionsInTarget(CCObject* pTarget)
{
    TargetRecord* pRecord = findRecord(pTarget);
    return pRecord ? pRecord->num : 0;
}

// Most top-level actions repeat forever, and such an action is never done: when the action's
// class is exactly that one, its step is called directly and the question is not asked. Any
// other class, a subclass included, goes through its own step and isDone.
inline bool CCActionManager::stepAndAskDone(CCAction* pAction, float dt)
{
    if (&typeid(*pAction) == &typeid(CCRepeatForever))
    {
        static_cast<CCRepeatForever*>(pAction)->CCRepeatForever::step(dt);
        return false;
    }
    pAction->step(dt);
    return true;
}

// A frame's step chases pointers from the list to the loop, its inner action and the half
// that runs, and each of their lines comes from far out of the cache only once the one before
// it is read. The parts of a loop are made just before it, and the allocator places each
// action of up to 96 bytes so that it takes two lines: its header's and the one its step
// reads. The stepped lines of a loop and its parts then lie every other line down from the
// loop's, and asking for them a few steps ahead overlaps those waits. A prefetch of an address
// that holds something else costs nothing more: it never faults.
[[gnu::always_inline]] inline void CCActionManager::prefetchActionMemory(const void* pAction)
{
    const std::uintptr_t partBytes = 2 * CCActionAllocator::kCacheLineBytes;
    const std::uintptr_t steppedLine =
        reinterpret_cast<std::uintptr_t>(pAction) + CCActionAllocator::kSeldomSteppedBytes;
    for (unsigned int part = 0; part < kPrefetchedLinesPerAction; ++part)
    {
        __builtin_prefetch(reinterpret_cast<const void*>(steppedLine - part * partBytes));
    }
}

// A looping action whose step only touches its target needs none of the bookkeeping that
// keeps a removal during a step safe: it is stepped right where it stands. Only that very
// class answers stepsOnlyItsTarget.
[[gnu::always_inline]] inline bool CCActionManager::stepInPlace(CCAction* pAction, float dt)
{
    if (!pAction->stepsOnlyItsTarget())
    {
        return false;
    }
    static_cast<CCRepeatForever*>(pAction)->stepInPlace(dt);
    return true;
}

// Steps an action that may call out of the actions: the record's bookkeeping lets it remove
// itself, its target's other actions or its target, and add actions and targets, which may
// move the records.
void CCActionManager::stepWithBookkeeping(unsigned int place, CCAction* pAction, float dt)
{
    m_currentTarget = place;
    TargetRecord* pRecord = &m_records[place];
    pRecord->currentAction = pAction;
    pRecord->currentActionSalvaged = false;
    const bool mayBeDone = stepAndAskDone(pAction, dt);

    pRecord = &m_records[place];
    if (pRecord->currentActionSalvaged)
    {
        pAction->release();
        pRecord = &m_records[place];
    }
    else if (mayBeDone && pAction->isDone())
    {
        finishCurrentAction(place);
        pRecord = &m_records[place];
    }
    pRecord->currentAction = nullptr;
}

// Steps the record's actions from the given one on, each the way it needs: an action going
// the general way may remove or add actions and targets, so the record is read again by its
// place after each of those.
void CCActionManager::stepActionsFrom(unsigned int place, unsigned int first, float dt)
{
    for (unsigned int i = first; i < m_records[place].num; ++i)
    {
        CCAction* pAction = m_records[place].actions()[i];
        if (stepInPlace(pAction, dt))
        {
            continue;
        }
        m_records[place].actionIndex = i;
        stepWithBookkeeping(place, pAction, dt);
        i = m_records[place].actionIndex;
    }
}

// Inline into update: with one action per target, the call alone costs a good part of the
// step. As long as the actions step in place nothing can change the record, so it is walked
// from what was read of it before. Answers the first action that goes the general way, or
// null when every action stepped in place.
[[gnu::always_inline]] inline CCAction* const* CCActionManager::stepActionsInPlace(const TargetRecord& record, float dt)
{
    CCAction* const* pAction = record.actions();
    CCAction* const* end = pAction + record.num;
    for (; pAction != end; ++pAction)
    {
        if (end - pAction > kPrefetchActionsAhead)
        {
            prefetchActionMemory(pAction[kPrefetchActionsAhead]);
        }
        if (!stepInPlace(*pAction, dt))
        {
            return pAction;
        }
    }
    return nullptr;
}

// The rest of a record's pass from its first action that goes the general way; the target
// may have lost all its actions meanwhile.
void CCActionManager::finishPass(unsigned int place, unsigned int first, float dt)
{
    stepActionsFrom(place, first, dt);
    if (m_bCurrentTargetSalvaged)
    {
        m_bCurrentTargetSalvaged = false;
        if (m_records[place].num == 0)
        {
            deleteRecord(place);
        }
    }
}

void CCActionManager::finishCurrentAction(unsigned int place)
{
    CCAction* pAction = m_records[place].currentAction;
    pAction->stop();
    m_records[place].currentAction = nullptr;
    removeAction(pAction);
}

// The records walked one by one from the given place: after a change made during the frame.
// They are walked by address while the actions step in place, which neither moves nor adds
// records; after a pass that went the general way they are found again by place.
void CCActionManager::stepRecordsFrom(unsigned int first, float dt)
{
    TargetRecord* pRecord = m_records.data() + first;
    TargetRecord* pEnd = m_records.data() + m_records.size();
    for (; pRecord < pEnd; ++pRecord)
    {
        // A paused record steps nothing, so nothing of it can be removed during its pass; a
        // record whose target was removed stands paused too.
        if (pRecord->paused)
        {
            continue;
        }
        CCAction* const* pGeneral = stepActionsInPlace(*pRecord, dt);
        if (!pGeneral)
        {
            continue;
        }
        const unsigned int place = static_cast<unsigned int>(pRecord - m_records.data());
        finishPass(place, static_cast<unsigned int>(pGeneral - pRecord->actions()), dt);
        pRecord = m_records.data() + place;
        pEnd = m_records.data() + m_records.size();
    }
}

void CCActionManager::listRunningActions()
{
    m_listed.clear();
    for (unsigned int place = 0; place < m_records.size(); ++place)
    {
        const TargetRecord& record = m_records[place];
        if (record.paused)
        {
            continue;
        }
        CCAction* const* actions = record.actions();
        for (unsigned int i = 0; i < record.num; ++i)
        {
            m_listed.push_back(ListedAction{actions[i], place, i});
        }
    }
    // Only asked for ahead of time: a prefetch of any address is harmless.
    m_listed.insert(m_listed.end(), kPrefetchActionsAhead, ListedAction{nullptr, kNoRecord, 0});
    m_listStale = false;
}

// Steps the listed action that goes the general way, with the rest of its record. Answers
// the next listed action of another record, or null when the pass changed anything.
const CCActionManager::ListedAction* CCActionManager::finishListedPass(const ListedAction* pListed,
                                                                      const ListedAction* pEnd, float dt)
{
    const unsigned int place = pListed->place;
    finishPass(place, pListed->index, dt);
    if (m_listStale)
    {
        return nullptr;
    }
    while (pListed != pEnd && pListed->place == place)
    {
        ++pListed;
    }
    return pListed;
}

// Steps the listed actions in order. Answers the place from which the records must be walked
// instead: the one after a record whose pass changed anything, or past the last record.
unsigned int CCActionManager::stepListedActions(float dt)
{
    const ListedAction* pListed = m_listed.data();
    const ListedAction* pEnd = pListed + (m_listed.size() - kPrefetchActionsAhead);
    while (pListed != pEnd)
    {
        prefetchActionMemory(pListed[kPrefetchActionsAhead].action);
        if (__builtin_expect(stepInPlace(pListed->action, dt), true))
        {
            ++pListed;
            continue;
        }
        const unsigned int place = pListed->place;
        pListed = finishListedPass(pListed, pEnd, dt);
        if (!pListed)
        {
            return place + 1;
        }
    }
    return static_cast<unsigned int>(m_records.size());
}

// An update from inside a step walks the records alone: the list is the outer walk's.
void CCActionManager::update(float dt)
{
    ++m_walks;
    unsigned int firstWalkedRecord = 0;
    if (m_walks == 1)
    {
        if (m_listStale)
        {
            listRunningActions();
        }
        firstWalkedRecord = stepListedActions(dt);
    }
    stepRecordsFrom(firstWalkedRecord, dt);
    m_currentTarget = kNoRecord;
    --m_walks;
    closeUpRemovedRecords();
}

NS_CC_END
