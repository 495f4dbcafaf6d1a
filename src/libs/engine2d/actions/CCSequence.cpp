/*
 * Plays two actions as one interval whose duration is their sum. Longer lists are folded into
 * nested pairs, so the code here deals with exactly two halves. startWithTarget turns the first
 * duration into a split point between 0 and 1, m_last remembers which half is running, and
 * settleSkippedHalf closes a half the time has jumped over. The sequence holds a reference to both
 * halves until it is destroyed or initialised again.
 */
#include "actions/CCSequence.h"

#include <cstdarg>

#include "actions/CCActionPairing.h"
#include "actions/CCCopyChain.h"
#include "actions/CCIntervalDispatch.h"
#include "actions/CCIntervalClock.h"
#include "ccMacros.h"
#include "cocoa/CCArray.h"

NS_CC_BEGIN

namespace {
// Stands for no half in m_last, so it must stay different from the indices 0 and 1.
const int kNoneRun = -1;
}

CCSequence::CCSequence()
    : m_pActions{nullptr, nullptr}
    , m_halfKeepsTheIntervalClock{false, false}
    , m_halfUpdates{CCIntervalUpdate::Virtual, CCIntervalUpdate::Virtual}
    , m_split(0.0f)
    , m_last(kNoneRun)
{
}

CCSequence::~CCSequence()
{
    CC_SAFE_RELEASE(m_pActions[0]);
    CC_SAFE_RELEASE(m_pActions[1]);
}

CCSequence* CCSequence::create(CCFiniteTimeAction* pAction1, ...)
{
    va_list args;
    va_start(args, pAction1);
    auto next = [&args] { return va_arg(args, CCFiniteTimeAction*); };
    CCSequence* pAction = ccPairActionsFromTheLeft<CCSequence>(pAction1, next);
    va_end(args);
    return pAction;
}

CCSequence* CCSequence::create(CCArray* arrayOfActions)
{
    // A null array counts as empty, so the first next() already yields null.
    unsigned int count = arrayOfActions ? arrayOfActions->count() : 0;
    unsigned int index = 0;
    auto next = [&]() -> CCFiniteTimeAction* {
        // Null after the last element plays the part of the terminator in the variadic list. The
        // cast is unchecked: the array must hold finite time actions.
        return index < count ? static_cast<CCFiniteTimeAction*>(arrayOfActions->objectAtIndex(index++)) : nullptr;
    };
    CCFiniteTimeAction* pFirst = next();
    return ccPairActionsFromTheLeft<CCSequence>(pFirst, next);
}

CCSequence* CCSequence::createWithTwoActions(CCFiniteTimeAction* pActionOne, CCFiniteTimeAction* pActionTwo)
{
    // Checked before allocating: a script error raised by the assertion unwinds through here.
    CCAssert(pActionOne != nullptr, "");
    CCAssert(pActionTwo != nullptr, "");
    CCSequence* pSequence = new CCSequence();
    pSequence->initWithTwoActions(pActionOne, pActionTwo);
    pSequence->autorelease();
    return pSequence;
}

bool CCSequence::initWithTwoActions(CCFiniteTimeAction* pActionOne, CCFiniteTimeAction* pActionTwo)
{
    CCAssert(pActionOne != nullptr, "");
    CCAssert(pActionTwo != nullptr, "");

    CCActionInterval::initWithDuration(pActionOne->getDuration() + pActionTwo->getDuration());
    // Both are retained before the old halves are released, because the same action may be among
    // them and could otherwise be destroyed here.
    pActionOne->retain();
    pActionTwo->retain();
    CC_SAFE_RELEASE(m_pActions[0]);
    CC_SAFE_RELEASE(m_pActions[1]);
    m_pActions[0] = pActionOne;
    m_pActions[1] = pActionTwo;
    m_halfKeepsTheIntervalClock[0] = ccKeepsTheIntervalClock(pActionOne);
    m_halfKeepsTheIntervalClock[1] = ccKeepsTheIntervalClock(pActionTwo);
    m_halfUpdates[0] = ccIntervalUpdateOf(pActionOne);
    m_halfUpdates[1] = ccIntervalUpdateOf(pActionTwo);
    return true;
}

CCObject* CCSequence::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCSequence> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    // The halves are copied too, so the two sequences share no running state. autorelease gives up
    // the reference from copy(), leaving the one taken by initWithTwoActions.
    chain.copy()->initWithTwoActions(
        static_cast<CCFiniteTimeAction*>(m_pActions[0]->copy()->autorelease()),
        static_cast<CCFiniteTimeAction*>(m_pActions[1]->copy()->autorelease()));
    return chain.copy();
}

void CCSequence::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    // Halves of 1 and 3 seconds give a split of 0.25.
    m_split = m_pActions[0]->getDuration() / getDuration();
    m_last = kNoneRun;
}

void CCSequence::stop()
{
    // With neither half entered there is nothing to stop, and kNoneRun would index outside the
    // array.
    if (m_last != kNoneRun)
    {
        m_pActions[m_last]->stop();
    }
    CCActionInterval::stop();
}

void CCSequence::update(float t)
{
    updateDirectly<false>(t);
}

// A frame may carry the time across the split (either way): the half that was left behind
// is brought to its end state and stopped before the other half runs.
void CCSequence::settleSkippedHalf(int found)
{
    if (found == 1)
    {
        // The first frame landed beyond the split, such as 0.4 with a split of 0.25. The first
        // half still has to run from start to end, so that its effect is in place before the
        // second half starts.
        if (m_last == kNoneRun)
        {
            m_pActions[0]->startWithTarget(getTarget());
            m_pActions[0]->update(1.0f);
            m_pActions[0]->stop();
        }
        else if (m_last == 0)
        {
            // Already started, so it needs just its final state.
            m_pActions[0]->update(1.0f);
            m_pActions[0]->stop();
        }
    }
    else if (m_last == 1)
    {
        // Time ran backwards over the split: the second half returns to its beginning before it is
        // stopped.
        m_pActions[1]->update(0.0f);
        m_pActions[1]->stop();
    }
}

bool CCSequence::updatesOnlyTheListedWay() const
{
    return ccUpdatesOnlyTheListedWay(m_pActions[0]) && ccUpdatesOnlyTheListedWay(m_pActions[1]);
}

CCActionInterval* CCSequence::reverse()
{
    // The order is swapped as well: A then B becomes B reversed, then A reversed.
    return createWithTwoActions(m_pActions[1]->reverse(), m_pActions[0]->reverse());
}

NS_CC_END
