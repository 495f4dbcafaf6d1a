/*
 * Passes back and menu key events to registered delegates in the order they were added, each held
 * through a handler in one array. During delivery a lock flag diverts additions and removals into
 * two queues, so that a callback can change registrations without shifting the array under the
 * loop. Once delivery ends, the queues are applied, and additions therefore take effect from the
 * next key.
 */
#include "keypad_dispatcher/CCKeypadDispatcher.h"

#include "cocoa/CCArray.h"
#include "keypad_dispatcher/CCKeypadHandler.h"
#include "script_support/CCScriptSupport.h"

NS_CC_BEGIN

namespace {

const unsigned int kQueueCapacity = 8;

// Reads the array's raw storage, so i must be below data->num.
CCKeypadHandler* handlerAt(CCArray* pArray, unsigned int i)
{
    return static_cast<CCKeypadHandler*>(pArray->data->arr[i]);
}

// A change queued while keys are delivered first cancels a queued opposite change, so a
// delegate added and then removed in one delivery is never registered after it.
void queueChange(ccCArray* pQueue, ccCArray* pOpposite, CCKeypadDelegate* pDelegate)
{
    // A value is appended only when the opposite queue lacks it, so no delegate sits in both
    // queues at once.
    if (ccCArrayContainsValue(pOpposite, pDelegate))
    {
        ccCArrayRemoveValue(pOpposite, pDelegate);
        return;
    }
    ccCArrayAppendValue(pQueue, pDelegate);
}

} // namespace

CCKeypadDispatcher::CCKeypadDispatcher()
    : m_pDelegates(CCArray::create())
    , m_bLocked(false)
    , m_bToAdd(false)
    , m_bToRemove(false)
    , m_pHandlersToAdd(ccCArrayNew(kQueueCapacity))
    , m_pHandlersToRemove(ccCArrayNew(kQueueCapacity))
{
    // create returns an autoreleased array, which would not outlive the pool without this
    // reference.
    m_pDelegates->retain();
}

CCKeypadDispatcher::~CCKeypadDispatcher()
{
    CC_SAFE_RELEASE(m_pDelegates);
    ccCArrayFree(m_pHandlersToAdd);
    ccCArrayFree(m_pHandlersToRemove);
}

void CCKeypadDispatcher::addDelegate(CCKeypadDelegate* pDelegate)
{
    if (pDelegate == nullptr)
    {
        return;
    }
    if (m_bLocked)
    {
        queueChange(m_pHandlersToAdd, m_pHandlersToRemove, pDelegate);
        // Set even when the call only cancelled a removal; applying an empty queue does nothing.
        m_bToAdd = true;
        return;
    }
    forceAddDelegate(pDelegate);
}

void CCKeypadDispatcher::removeDelegate(CCKeypadDelegate* pDelegate)
{
    if (pDelegate == nullptr)
    {
        return;
    }
    if (m_bLocked)
    {
        queueChange(m_pHandlersToRemove, m_pHandlersToAdd, pDelegate);
        m_bToRemove = true;
        return;
    }
    forceRemoveDelegate(pDelegate);
}

void CCKeypadDispatcher::forceAddDelegate(CCKeypadDelegate* pDelegate)
{
    CCKeypadHandler* pHandler = CCKeypadHandler::handlerWithDelegate(pDelegate);
    if (pHandler)
    {
        // Duplicates are not filtered: a delegate added twice gets two handlers and two calls per
        // key.
        m_pDelegates->addObject(pHandler);
    }
}

void CCKeypadDispatcher::forceRemoveDelegate(CCKeypadDelegate* pDelegate)
{
    for (unsigned int i = 0; i < m_pDelegates->data->num; ++i)
    {
        if (handlerAt(m_pDelegates, i)->getDelegate() == pDelegate)
        {
            m_pDelegates->removeObjectAtIndex(i);
            // Stops at the first match, so one call undoes one registration and the loop never
            // continues over shifted elements.
            return;
        }
    }
}

bool CCKeypadDispatcher::dispatchKeypadMSG(int nMsgType)
{
    // Other message types are turned away before the lock is taken. A true result means the key
    // was recognised, even if no delegate is registered.
    if (nMsgType != kTypeBackClicked && nMsgType != kTypeMenuClicked)
    {
        return false;
    }
    m_bLocked = true;
    deliver(nMsgType);
    m_bLocked = false;
    applyQueuedChanges();
    return true;
}

void CCKeypadDispatcher::deliver(int nMsgType)
{
    for (unsigned int i = 0; i < m_pDelegates->data->num; ++i)
    {
        CCKeypadDelegate* pDelegate = handlerAt(m_pDelegates, i)->getDelegate();
        // A removal made during this delivery has not reached the array yet. If the first delegate
        // removes the second, this check keeps the second from receiving the key.
        if (ccCArrayContainsValue(m_pHandlersToRemove, pDelegate))
        {
            continue;
        }
        if (nMsgType == kTypeBackClicked)
        {
            pDelegate->keyBackClicked();
        }
        else
        {
            pDelegate->keyMenuClicked();
        }
    }
}

void CCKeypadDispatcher::applyQueuedChanges()
{
    if (m_bToRemove)
    {
        m_bToRemove = false;
        for (unsigned int i = 0; i < m_pHandlersToRemove->num; ++i)
        {
            // The force variants change the array directly, which is allowed now that the delivery
            // loop has ended.
            forceRemoveDelegate(static_cast<CCKeypadDelegate*>(m_pHandlersToRemove->arr[i]));
        }
        ccCArrayRemoveAllValues(m_pHandlersToRemove);
    }
    if (m_bToAdd)
    {
        m_bToAdd = false;
        for (unsigned int i = 0; i < m_pHandlersToAdd->num; ++i)
        {
            forceAddDelegate(static_cast<CCKeypadDelegate*>(m_pHandlersToAdd->arr[i]));
        }
        ccCArrayRemoveAllValues(m_pHandlersToAdd);
    }
}

NS_CC_END
