#ifndef ENGINE2D_TOUCH_DISPATCHER_CCTOUCHDISPATCHER_H
#define ENGINE2D_TOUCH_DISPATCHER_CCTOUCHDISPATCHER_H

#include "cocoa/CCObject.h"
#include "platform/EGLTouchDelegate.h"
#include "support/data_support/ccCArray.h"

NS_CC_BEGIN

class CCArray;
class CCSet;
class CCTouchDelegate;
class CCTouchHandler;

// Routes the GL view's touch sets to the registered delegates: targeted handlers first,
// one touch at a time, then standard handlers with what was not swallowed; each list in
// ascending priority, the most recent registration first among equals. Registrations
// changed by a delegate during an event are queued and applied when the event ends.
class CCTouchDispatcher : public CCObject, public EGLTouchDelegate
{
public:
    CCTouchDispatcher();
    ~CCTouchDispatcher() override;

    bool init();

    bool isDispatchEvents() const { return m_bDispatchEvents; }
    // While off, events are dropped, not queued.
    void setDispatchEvents(bool bDispatchEvents) { m_bDispatchEvents = bDispatchEvents; }

    void addStandardDelegate(CCTouchDelegate* pDelegate, int nPriority);
    void addTargetedDelegate(CCTouchDelegate* pDelegate, int nPriority, bool bSwallowsTouches);
    void removeDelegate(CCTouchDelegate* pDelegate);
    void removeAllDelegates();
    // Re-sorts both lists when the priority changes; order among equals is then unspecified.
    void setPriority(int nPriority, CCTouchDelegate* pDelegate);

    // The delegate's handler, targeted list first; null when it has none.
    CCTouchHandler* findHandler(CCTouchDelegate* pDelegate);
    CCTouchHandler* findHandler(CCArray* pArray, CCTouchDelegate* pDelegate);

    void forceAddHandler(CCTouchHandler* pHandler, CCArray* pArray);
    void forceRemoveDelegate(CCTouchDelegate* pDelegate);
    void forceRemoveAllDelegates();
    void rearrangeHandlers(CCArray* pArray);

    // uIndex is the event type: CCTOUCHBEGAN, CCTOUCHMOVED, CCTOUCHENDED or CCTOUCHCANCELLED.
    void touches(CCSet* pTouches, CCEvent* pEvent, unsigned int uIndex);

    void touchesBegan(CCSet* pTouches, CCEvent* pEvent) override;
    void touchesMoved(CCSet* pTouches, CCEvent* pEvent) override;
    void touchesEnded(CCSet* pTouches, CCEvent* pEvent) override;
    void touchesCancelled(CCSet* pTouches, CCEvent* pEvent) override;

private:
    void dispatchToTargetedHandlers(CCSet* pTouches, CCSet* pWorkingCopy, CCEvent* pEvent,
                                    unsigned int uIndex);
    void dispatchToStandardHandlers(CCSet* pTouches, CCEvent* pEvent, unsigned int uIndex);
    void applyQueuedChanges();

    CCArray* m_pTargetedHandlers;
    CCArray* m_pStandardHandlers;
    bool m_bLocked;
    bool m_bToAdd;
    bool m_bToRemove;
    CCArray* m_pHandlersToAdd;
    ccCArray* m_pHandlersToRemove;
    bool m_bToQuit;
    bool m_bDispatchEvents;
};

NS_CC_END

#endif
