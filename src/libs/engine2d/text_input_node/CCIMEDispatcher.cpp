/*
 * Keeps the registered delegates in a list and remembers which one, if any, is attached. Attaching
 * and detaching first ask the can... methods, then change the attached pointer, and only then call
 * the did... methods, so those callbacks already see the new state. Text and deletions go to the
 * attached delegate alone, while keyboard notices walk the list. Delegates are held as plain
 * pointers and not owned, and no lock is taken, so calls must not overlap between threads.
 */
#include "text_input_node/CCIMEDispatcher.h"

#include <algorithm>

#include "text_input_node/CCIMEDelegate.h"

NS_CC_BEGIN

struct CCIMEDispatcher::Impl
{
    std::list<CCIMEDelegate*> delegates;
    CCIMEDelegate* attached = nullptr;
};

CCIMEDispatcher::CCIMEDispatcher()
    : m_pImpl(new Impl())
{
}

CCIMEDispatcher::~CCIMEDispatcher()
{
    delete m_pImpl;
}

CCIMEDispatcher* CCIMEDispatcher::sharedDispatcher()
{
    static CCIMEDispatcher s_instance;
    return &s_instance;
}

bool CCIMEDispatcher::contains(CCIMEDelegate* pDelegate) const
{
    const std::list<CCIMEDelegate*>& delegates = m_pImpl->delegates;
    return std::find(delegates.begin(), delegates.end(), pDelegate) != delegates.end();
}

void CCIMEDispatcher::addDelegate(CCIMEDelegate* pDelegate)
{
    if (pDelegate == nullptr || contains(pDelegate))
    {
        return;
    }
    m_pImpl->delegates.push_front(pDelegate);
}

void CCIMEDispatcher::removeDelegate(CCIMEDelegate* pDelegate)
{
    if (pDelegate == nullptr || !contains(pDelegate))
    {
        return;
    }
    if (m_pImpl->attached == pDelegate)
    {
        // Cleared without asking or telling the delegate: removal also runs from its base
        // destructor, where overrides in derived classes can no longer be reached.
        m_pImpl->attached = nullptr;
    }
    m_pImpl->delegates.remove(pDelegate);
}

bool CCIMEDispatcher::attachDelegateWithIME(CCIMEDelegate* pDelegate)
{
    if (pDelegate == nullptr || !contains(pDelegate))
    {
        return false;
    }
    CCIMEDelegate* pOld = m_pImpl->attached;
    if (pOld)
    {
        // The old delegate is asked first, and a refusal by either side leaves it attached.
        // Attaching the delegate that is already attached takes this path too, so it receives
        // didDetachWithIME and then didAttachWithIME.
        if (!pOld->canDetachWithIME() || !pDelegate->canAttachWithIME())
        {
            return false;
        }
        m_pImpl->attached = nullptr;
        pOld->didDetachWithIME();
    }
    else if (!pDelegate->canAttachWithIME())
    {
        return false;
    }
    m_pImpl->attached = pDelegate;
    pDelegate->didAttachWithIME();
    return true;
}

bool CCIMEDispatcher::detachDelegateWithIME(CCIMEDelegate* pDelegate)
{
    if (pDelegate == nullptr || m_pImpl->attached != pDelegate || !pDelegate->canDetachWithIME())
    {
        return false;
    }
    m_pImpl->attached = nullptr;
    pDelegate->didDetachWithIME();
    return true;
}

bool CCIMEDispatcher::detachAttachedDelegate()
{
    return m_pImpl->attached != nullptr && m_pImpl->attached->detachWithIME();
}

void CCIMEDispatcher::dispatchInsertText(const char* pText, int nLen)
{
    if (pText == nullptr || nLen <= 0 || m_pImpl->attached == nullptr)
    {
        return;
    }
    m_pImpl->attached->insertText(pText, nLen);
}

void CCIMEDispatcher::dispatchDeleteBackward()
{
    if (m_pImpl->attached)
    {
        m_pImpl->attached->deleteBackward();
    }
}

// A delegate may leave the list (or be destroyed) while it is notified, so the notice walks
// a snapshot and skips whoever left in the meantime.
void CCIMEDispatcher::notifyAll(KeyboardNotice notice, CCIMEKeyboardNotificationInfo& info)
{
    const std::list<CCIMEDelegate*> snapshot = m_pImpl->delegates;
    // A delegate registered during the walk is not in the snapshot and misses this notice.
    for (CCIMEDelegate* pDelegate : snapshot)
    {
        if (contains(pDelegate))
        {
            (pDelegate->*notice)(info);
        }
    }
}

void CCIMEDispatcher::dispatchKeyboardWillShow(CCIMEKeyboardNotificationInfo& info)
{
    notifyAll(&CCIMEDelegate::keyboardWillShow, info);
}

void CCIMEDispatcher::dispatchKeyboardDidShow(CCIMEKeyboardNotificationInfo& info)
{
    notifyAll(&CCIMEDelegate::keyboardDidShow, info);
}

void CCIMEDispatcher::dispatchKeyboardWillHide(CCIMEKeyboardNotificationInfo& info)
{
    notifyAll(&CCIMEDelegate::keyboardWillHide, info);
}

void CCIMEDispatcher::dispatchKeyboardDidHide(CCIMEKeyboardNotificationInfo& info)
{
    notifyAll(&CCIMEDelegate::keyboardDidHide, info);
}

NS_CC_END
