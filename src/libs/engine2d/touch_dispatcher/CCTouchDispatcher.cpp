/*
 * Keeps two handler lists ordered by priority and walks them for each touch event. An event enters
 * through one of the four entry points at the end, which hand touches() a type index; touches()
 * locks the lists, runs the targeted pass, then the standard pass, unlocks, and applies what was
 * queued. The passes walk the lists by index, so additions and removals asked for by a delegate in
 * its callback must wait. init() has to run first, since it makes the lists and turns dispatching
 * on.
 */
#include "touch_dispatcher/CCTouchDispatcher.h"

#include <algorithm>

#include "ccMacros.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCSet.h"
#include "script_support/CCScriptSupport.h"
#include "touch_dispatcher/CCStandardTouchHandler.h"
#include "touch_dispatcher/CCTargetedTouchHandler.h"
#include "touch_dispatcher/CCTouch.h"

NS_CC_BEGIN

namespace {

const unsigned int kTouchEventTypeCount = 4;
const unsigned int kTargetedListCapacity = 8;
const unsigned int kStandardListCapacity = 4;
const unsigned int kQueueCapacity = 8;

// Reads the array's storage directly with no bounds check: i must be below pArray->data->num, and
// the array must hold only handlers.
CCTouchHandler* handlerAt(CCArray* pArray, unsigned int i)
{
    return static_cast<CCTouchHandler*>(pArray->data->arr[i]);
}

// Calls the one-touch operation of the event type; true when the touch is (still) claimed.
bool offerTouch(CCTargetedTouchHandler* pHandler, CCTouch* pTouch, CCEvent* pEvent, unsigned int uIndex)
{
    CCTouchDelegate* pDelegate = pHandler->getDelegate();
    CCSet* pClaimed = pHandler->getClaimedTouches();
    if (uIndex == CCTOUCHBEGAN)
    {
        // Only a touch accepted here enters the claimed set. The other event types consult that
        // set, so the later events of a refused touch skip this delegate.
        if (!pDelegate->ccTouchBegan(pTouch, pEvent))
        {
            return false;
        }
        pClaimed->addObject(pTouch);
        return true;
    }
    if (!pClaimed->containsObject(pTouch))
    {
        return false;
    }
    switch (uIndex)
    {
    case CCTOUCHMOVED:
        pDelegate->ccTouchMoved(pTouch, pEvent);
        break;
    case CCTOUCHENDED:
        // The delegate is told before the claim is dropped, so the touch is still in the claimed
        // set during the callback. The result is still true, so a swallowing handler hides the
        // final event too.
        pDelegate->ccTouchEnded(pTouch, pEvent);
        pClaimed->removeObject(pTouch);
        break;
    case CCTOUCHCANCELLED:
        pDelegate->ccTouchCancelled(pTouch, pEvent);
        pClaimed->removeObject(pTouch);
        break;
    }
    return true;
}

// Unlike offerTouch(), passes the whole set in one call and checks no claims.
void sendTouches(CCTouchDelegate* pDelegate, CCSet* pTouches, CCEvent* pEvent, unsigned int uIndex)
{
    switch (uIndex)
    {
    case CCTOUCHBEGAN:
        pDelegate->ccTouchesBegan(pTouches, pEvent);
        break;
    case CCTOUCHMOVED:
        pDelegate->ccTouchesMoved(pTouches, pEvent);
        break;
    case CCTOUCHENDED:
        pDelegate->ccTouchesEnded(pTouches, pEvent);
        break;
    case CCTOUCHCANCELLED:
        pDelegate->ccTouchesCancelled(pTouches, pEvent);
        break;
    }
}

bool lessPriority(CCObject* a, CCObject* b)
{
    return static_cast<CCTouchHandler*>(a)->getPriority() < static_cast<CCTouchHandler*>(b)->getPriority();
}

} // namespace

CCTouchDispatcher::CCTouchDispatcher()
    : m_pTargetedHandlers(nullptr)
    , m_pStandardHandlers(nullptr)
    , m_bLocked(false)
    , m_bToAdd(false)
    , m_bToRemove(false)
    , m_pHandlersToAdd(nullptr)
    , m_pHandlersToRemove(nullptr)
    , m_bToQuit(false)
    , m_bDispatchEvents(false)
{
}

// The members are null until init() has run, hence the checks. The removal queue is a plain C
// array, not a counted object, so it is freed instead of released.
CCTouchDispatcher::~CCTouchDispatcher()
{
    CC_SAFE_RELEASE(m_pTargetedHandlers);
    CC_SAFE_RELEASE(m_pStandardHandlers);
    CC_SAFE_RELEASE(m_pHandlersToAdd);
    if (m_pHandlersToRemove)
    {
        ccCArrayFree(m_pHandlersToRemove);
    }
}

bool CCTouchDispatcher::init()
{
    m_bDispatchEvents = true;
    m_pTargetedHandlers = CCArray::createWithCapacity(kTargetedListCapacity);
    // createWithCapacity() returns an autoreleased array, which would be gone after the pool
    // drains if it were not retained.
    m_pTargetedHandlers->retain();
    m_pStandardHandlers = CCArray::createWithCapacity(kStandardListCapacity);
    m_pStandardHandlers->retain();
    m_pHandlersToAdd = CCArray::createWithCapacity(kQueueCapacity);
    m_pHandlersToAdd->retain();
    // Holds bare delegate pointers without retaining them; a delegate's handler, still in its
    // list, keeps it alive until the removal is applied.
    m_pHandlersToRemove = ccCArrayNew(kQueueCapacity);
    m_bToRemove = false;
    m_bToAdd = false;
    m_bToQuit = false;
    m_bLocked = false;
    return true;
}

// Inserts at the count of entries with a lower priority, which keeps the list ascending and puts
// the newcomer ahead of its equals: adding priority 0 to -1, 0, 0, 5 gives index 1.
void CCTouchDispatcher::forceAddHandler(CCTouchHandler* pHandler, CCArray* pArray)
{
    unsigned int u = 0;
    for (unsigned int i = 0; i < pArray->data->num; ++i)
    {
        CCTouchHandler* pExisting = handlerAt(pArray, i);
        if (pExisting->getPriority() < pHandler->getPriority())
        {
            ++u;
        }
        // A delegate may have one entry per list, but it may be in both lists.
        CCAssert(pExisting->getDelegate() != pHandler->getDelegate(), "");
    }
    pArray->insertObject(pHandler, u);
}

void CCTouchDispatcher::addStandardDelegate(CCTouchDelegate* pDelegate, int nPriority)
{
    CCTouchHandler* pHandler = CCStandardTouchHandler::handlerWithDelegate(pDelegate, nPriority);
    if (!m_bLocked)
    {
        forceAddHandler(pHandler, m_pStandardHandlers);
        return;
    }
    // The delegate was removed earlier in this event and its entry has not left the list yet.
    // Dropping the queued removal keeps that entry; the new handler is retained by nobody and goes
    // with the autorelease pool.
    if (ccCArrayContainsValue(m_pHandlersToRemove, pDelegate))
    {
        ccCArrayRemoveValue(m_pHandlersToRemove, pDelegate);
        return;
    }
    m_pHandlersToAdd->addObject(pHandler);
    m_bToAdd = true;
}

void CCTouchDispatcher::addTargetedDelegate(CCTouchDelegate* pDelegate, int nPriority, bool bSwallowsTouches)
{
    CCTouchHandler* pHandler = CCTargetedTouchHandler::handlerWithDelegate(pDelegate, nPriority, bSwallowsTouches);
    if (!m_bLocked)
    {
        forceAddHandler(pHandler, m_pTargetedHandlers);
        return;
    }
    if (ccCArrayContainsValue(m_pHandlersToRemove, pDelegate))
    {
        ccCArrayRemoveValue(m_pHandlersToRemove, pDelegate);
        return;
    }
    // Both kinds share one queue; the handler's type later tells applyQueuedChanges() which list
    // it belongs to.
    m_pHandlersToAdd->addObject(pHandler);
    m_bToAdd = true;
}

void CCTouchDispatcher::forceRemoveDelegate(CCTouchDelegate* pDelegate)
{
    // Both lists are searched because a delegate can be registered as standard and targeted at
    // once.
    for (CCArray* pList : { m_pStandardHandlers, m_pTargetedHandlers })
    {
        CCTouchHandler* pHandler = findHandler(pList, pDelegate);
        if (pHandler)
        {
            pList->removeObject(pHandler);
        }
    }
}

void CCTouchDispatcher::removeDelegate(CCTouchDelegate* pDelegate)
{
    if (pDelegate == nullptr)
    {
        return;
    }
    if (!m_bLocked)
    {
        forceRemoveDelegate(pDelegate);
        return;
    }
    // An addition still waiting from this event is cancelled, so adding and then removing a
    // delegate leaves the lists untouched.
    CCTouchHandler* pQueued = findHandler(m_pHandlersToAdd, pDelegate);
    if (pQueued)
    {
        m_pHandlersToAdd->removeObject(pQueued);
        return;
    }
    ccCArrayAppendValue(m_pHandlersToRemove, pDelegate);
    m_bToRemove = true;
}

void CCTouchDispatcher::forceRemoveAllDelegates()
{
    m_pStandardHandlers->removeAllObjects();
    m_pTargetedHandlers->removeAllObjects();
}

void CCTouchDispatcher::removeAllDelegates()
{
    if (m_bLocked)
    {
        // The clearing is applied after the other queued changes, so it also discards additions
        // made during the same event, before or after this call.
        m_bToQuit = true;
        return;
    }
    forceRemoveAllDelegates();
}

CCTouchHandler* CCTouchDispatcher::findHandler(CCTouchDelegate* pDelegate)
{
    CCTouchHandler* pHandler = findHandler(m_pTargetedHandlers, pDelegate);
    return pHandler ? pHandler : findHandler(m_pStandardHandlers, pDelegate);
}

CCTouchHandler* CCTouchDispatcher::findHandler(CCArray* pArray, CCTouchDelegate* pDelegate)
{
    CCAssert(pArray != nullptr && pDelegate != nullptr, "");
    for (unsigned int i = 0; i < pArray->data->num; ++i)
    {
        CCTouchHandler* pHandler = handlerAt(pArray, i);
        if (pHandler->getDelegate() == pDelegate)
        {
            return pHandler;
        }
    }
    return nullptr;
}

void CCTouchDispatcher::rearrangeHandlers(CCArray* pArray)
{
    // Sorts the stored pointers in place, so no handler is retained or released.
    std::sort(pArray->data->arr, pArray->data->arr + pArray->data->num, lessPriority);
}

void CCTouchDispatcher::setPriority(int nPriority, CCTouchDelegate* pDelegate)
{
    CCAssert(pDelegate != nullptr, "");
    // The delegate must already be in one of the lists; one whose addition is still queued is not
    // found here.
    CCTouchHandler* pHandler = findHandler(pDelegate);
    CCAssert(pHandler != nullptr, "");
    if (pHandler->getPriority() == nPriority)
    {
        return;
    }
    pHandler->setPriority(nPriority);
    rearrangeHandlers(m_pTargetedHandlers);
    rearrangeHandlers(m_pStandardHandlers);
}

void CCTouchDispatcher::touches(CCSet* pTouches, CCEvent* pEvent, unsigned int uIndex)
{
    CCAssert(uIndex < kTouchEventTypeCount, "");
    m_bLocked = true;

    // A copy is needed only when both kinds are present: without targeted handlers nothing is
    // swallowed, and without standard handlers nobody reads what is left.
    const bool bHasTargeted = m_pTargetedHandlers->count() > 0;
    const bool bHasStandard = m_pStandardHandlers->count() > 0;
    // Swallowed touches are taken out of a copy, so the caller's set stays as it was.
    CCSet* pWorkingCopy = (bHasTargeted && bHasStandard) ? pTouches->mutableCopy() : nullptr;
    CCSet* pStandardTouches = pWorkingCopy ? pWorkingCopy : pTouches;

    if (bHasTargeted)
    {
        dispatchToTargetedHandlers(pTouches, pWorkingCopy, pEvent, uIndex);
    }
    // With touches 1, 2 and 3 and a swallowing handler that claimed 2, the standard handlers get 1
    // and 3. When every touch was swallowed they are not called at all.
    if (bHasStandard && pStandardTouches->count() > 0)
    {
        dispatchToStandardHandlers(pStandardTouches, pEvent, uIndex);
    }
    CC_SAFE_RELEASE(pWorkingCopy);

    m_bLocked = false;
    applyQueuedChanges();
}

void CCTouchDispatcher::dispatchToTargetedHandlers(CCSet* pTouches, CCSet* pWorkingCopy, CCEvent* pEvent,
                                                   unsigned int uIndex)
{
    for (CCSetIterator it = pTouches->begin(); it != pTouches->end(); ++it)
    {
        CCTouch* pTouch = static_cast<CCTouch*>(*it);
        // Each touch runs through the handlers on its own, so different touches can be swallowed
        // by different handlers.
        for (unsigned int i = 0; i < m_pTargetedHandlers->data->num; ++i)
        {
            CCTargetedTouchHandler* pHandler = static_cast<CCTargetedTouchHandler*>(handlerAt(m_pTargetedHandlers, i));
            // A claim alone does not stop the walk: handlers behind a claiming handler that does
            // not swallow are still offered the touch.
            if (offerTouch(pHandler, pTouch, pEvent, uIndex) && pHandler->isSwallowsTouches())
            {
                if (pWorkingCopy)
                {
                    pWorkingCopy->removeObject(pTouch);
                }
                break;
            }
        }
    }
}

void CCTouchDispatcher::dispatchToStandardHandlers(CCSet* pTouches, CCEvent* pEvent, unsigned int uIndex)
{
    for (unsigned int i = 0; i < m_pStandardHandlers->data->num; ++i)
    {
        sendTouches(handlerAt(m_pStandardHandlers, i)->getDelegate(), pTouches, pEvent, uIndex);
    }
}

// The two queues never hold the same delegate, because adding cancels a queued removal and
// removing cancels a queued addition. The full clear has to stay last to cover the handlers added
// just above it.
void CCTouchDispatcher::applyQueuedChanges()
{
    if (m_bToRemove)
    {
        m_bToRemove = false;
        for (unsigned int i = 0; i < m_pHandlersToRemove->num; ++i)
        {
            forceRemoveDelegate(static_cast<CCTouchDelegate*>(m_pHandlersToRemove->arr[i]));
        }
        ccCArrayRemoveAllValues(m_pHandlersToRemove);
    }
    if (m_bToAdd)
    {
        m_bToAdd = false;
        for (unsigned int i = 0; i < m_pHandlersToAdd->data->num; ++i)
        {
            CCTouchHandler* pHandler = handlerAt(m_pHandlersToAdd, i);
            CCArray* pList = dynamic_cast<CCTargetedTouchHandler*>(pHandler) ? m_pTargetedHandlers
                                                                            : m_pStandardHandlers;
            forceAddHandler(pHandler, pList);
        }
        m_pHandlersToAdd->removeAllObjects();
    }
    if (m_bToQuit)
    {
        m_bToQuit = false;
        forceRemoveAllDelegates();
    }
}

void CCTouchDispatcher::touchesBegan(CCSet* pTouches, CCEvent* pEvent)
{
    if (m_bDispatchEvents)
    {
        touches(pTouches, pEvent, CCTOUCHBEGAN);
    }
}

void CCTouchDispatcher::touchesMoved(CCSet* pTouches, CCEvent* pEvent)
{
    if (m_bDispatchEvents)
    {
        touches(pTouches, pEvent, CCTOUCHMOVED);
    }
}

void CCTouchDispatcher::touchesEnded(CCSet* pTouches, CCEvent* pEvent)
{
    if (m_bDispatchEvents)
    {
        touches(pTouches, pEvent, CCTOUCHENDED);
    }
}

void CCTouchDispatcher::touchesCancelled(CCSet* pTouches, CCEvent* pEvent)
{
    if (m_bDispatchEvents)
    {
        touches(pTouches, pEvent, CCTOUCHCANCELLED);
    }
}

NS_CC_END
