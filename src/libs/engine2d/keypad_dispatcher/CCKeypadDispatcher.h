#ifndef ENGINE2D_KEYPAD_DISPATCHER_CCKEYPADDISPATCHER_H
#define ENGINE2D_KEYPAD_DISPATCHER_CCKEYPADDISPATCHER_H

#include "cocoa/CCObject.h"
#include "support/data_support/ccCArray.h"

NS_CC_BEGIN

class CCArray;
class CCKeypadDelegate;

// Keeps the objects that want the back and menu keys, in registration order, and
// delivers those keys to them.
class CCKeypadDispatcher : public CCObject
{
public:
    CCKeypadDispatcher();
    ~CCKeypadDispatcher() override;

    // A delegate added twice gets two registrations and needs two removals.
    void addDelegate(CCKeypadDelegate* pDelegate);
    void removeDelegate(CCKeypadDelegate* pDelegate);

    void forceAddDelegate(CCKeypadDelegate* pDelegate);
    void forceRemoveDelegate(CCKeypadDelegate* pDelegate);

    // Sends kTypeBackClicked or kTypeMenuClicked to every registered delegate. Changes a
    // delegate makes to the registrations meanwhile take effect once all are served; a
    // delegate removed meanwhile is not served. False for any other message.
    bool dispatchKeypadMSG(int nMsgType);

private:
    void deliver(int nMsgType);
    void applyQueuedChanges();

    CCArray* m_pDelegates;
    bool m_bLocked;
    bool m_bToAdd;
    bool m_bToRemove;
    ccCArray* m_pHandlersToAdd;
    ccCArray* m_pHandlersToRemove;
};

NS_CC_END

#endif
