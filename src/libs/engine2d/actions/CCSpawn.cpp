/*
 * Runs two actions side by side by handing both the same progress value on every update. Both
 * create overloads feed a list to ccPairActionsFromTheLeft, while initWithTwoActions evens out the
 * durations and retains the children. Start, stop and update go straight to the two children, so
 * init must have set both before any of these is called.
 */
#include "actions/CCSpawn.h"

#include <cstdarg>

#include "actions/CCActionPairing.h"
#include "actions/CCCopyChain.h"
#include "actions/CCDelayTime.h"
#include "actions/CCSequence.h"
#include "ccMacros.h"
#include "cocoa/CCArray.h"

NS_CC_BEGIN

CCSpawn::CCSpawn()
    : m_pOne(nullptr)
    , m_pTwo(nullptr)
{
}

CCSpawn::~CCSpawn()
{
    CC_SAFE_RELEASE(m_pOne);
    CC_SAFE_RELEASE(m_pTwo);
}

CCSpawn* CCSpawn::create(CCFiniteTimeAction* pAction1, ...)
{
    va_list args;
    va_start(args, pAction1);
    // Reads the arguments one at a time on demand, so va_end may come only after the pairing is
    // done.
    auto next = [&args] { return va_arg(args, CCFiniteTimeAction*); };
    CCSpawn* pAction = ccPairActionsFromTheLeft<CCSpawn>(pAction1, next);
    va_end(args);
    return pAction;
}

CCSpawn* CCSpawn::create(CCArray* arrayOfActions)
{
    unsigned int count = arrayOfActions ? arrayOfActions->count() : 0;
    unsigned int index = 0;
    // The index is captured by reference, so the pairing carries on after the first action taken
    // below; null marks the end of the list.
    auto next = [&]() -> CCFiniteTimeAction* {
        return index < count ? static_cast<CCFiniteTimeAction*>(arrayOfActions->objectAtIndex(index++)) : nullptr;
    };
    CCFiniteTimeAction* pFirst = next();
    return ccPairActionsFromTheLeft<CCSpawn>(pFirst, next);
}

CCSpawn* CCSpawn::createWithTwoActions(CCFiniteTimeAction* pAction1, CCFiniteTimeAction* pAction2)
{
    // Checked before allocating: a script error raised by the assertion unwinds through here.
    CCAssert(pAction1 != nullptr, "");
    CCAssert(pAction2 != nullptr, "");
    CCSpawn* pSpawn = new CCSpawn();
    pSpawn->initWithTwoActions(pAction1, pAction2);
    pSpawn->autorelease();
    return pSpawn;
}

bool CCSpawn::initWithTwoActions(CCFiniteTimeAction* pAction1, CCFiniteTimeAction* pAction2)
{
    CCAssert(pAction1 != nullptr, "");
    CCAssert(pAction2 != nullptr, "");

    float d1 = pAction1->getDuration();
    float d2 = pAction2->getDuration();
    CCActionInterval::initWithDuration(d1 < d2 ? d2 : d1);

    // Both children get the same fraction of the whole, so a shorter one would be stretched
    // without the delay. With durations 2 and 5 the spawn lasts 5, and the first child becomes
    // itself plus a delay of 3.
    if (d1 > d2)
    {
        pAction2 = CCSequence::createWithTwoActions(pAction2, CCDelayTime::create(d1 - d2));
    }
    else if (d1 < d2)
    {
        pAction1 = CCSequence::createWithTwoActions(pAction1, CCDelayTime::create(d2 - d1));
    }

    // Retained before the old children are released, in case one of them is passed in again.
    pAction1->retain();
    pAction2->retain();
    CC_SAFE_RELEASE(m_pOne);
    CC_SAFE_RELEASE(m_pTwo);
    m_pOne = pAction1;
    m_pTwo = pAction2;
    return true;
}

CCObject* CCSpawn::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCSpawn> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    // Init retains the copies, so autorelease gives up the reference that copy() returned.
    chain.copy()->initWithTwoActions(
        static_cast<CCFiniteTimeAction*>(m_pOne->copy()->autorelease()),
        static_cast<CCFiniteTimeAction*>(m_pTwo->copy()->autorelease()));
    return chain.copy();
}

void CCSpawn::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    m_pOne->startWithTarget(pTarget);
    m_pTwo->startWithTarget(pTarget);
}

void CCSpawn::stop()
{
    m_pOne->stop();
    m_pTwo->stop();
    CCActionInterval::stop();
}

void CCSpawn::update(float t)
{
    m_pOne->update(t);
    m_pTwo->update(t);
}

CCActionInterval* CCSpawn::reverse()
{
    return createWithTwoActions(m_pOne->reverse(), m_pTwo->reverse());
}

NS_CC_END
