#ifndef ENGINE2D_TOUCH_DISPATCHER_CCTOUCHDELEGATE_H
#define ENGINE2D_TOUCH_DISPATCHER_CCTOUCHDELEGATE_H

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

class CCEvent;
class CCSet;
class CCTouch;

// What a touch receiver can be told. A targeted registration uses the one-touch
// operations, a standard registration the set operations. Every delegate is also a
// CCObject, which its handler keeps alive.
class CCTouchDelegate
{
public:
    virtual ~CCTouchDelegate() {}

    // True claims the touch: its later events then reach this delegate.
    virtual bool ccTouchBegan(CCTouch* pTouch, CCEvent* pEvent)
    {
        CC_UNUSED_PARAM(pTouch);
        CC_UNUSED_PARAM(pEvent);
        return false;
    }
    virtual void ccTouchMoved(CCTouch* pTouch, CCEvent* pEvent) { CC_UNUSED_PARAM(pTouch); CC_UNUSED_PARAM(pEvent); }
    virtual void ccTouchEnded(CCTouch* pTouch, CCEvent* pEvent) { CC_UNUSED_PARAM(pTouch); CC_UNUSED_PARAM(pEvent); }
    virtual void ccTouchCancelled(CCTouch* pTouch, CCEvent* pEvent) { CC_UNUSED_PARAM(pTouch); CC_UNUSED_PARAM(pEvent); }

    virtual void ccTouchesBegan(CCSet* pTouches, CCEvent* pEvent) { CC_UNUSED_PARAM(pTouches); CC_UNUSED_PARAM(pEvent); }
    virtual void ccTouchesMoved(CCSet* pTouches, CCEvent* pEvent) { CC_UNUSED_PARAM(pTouches); CC_UNUSED_PARAM(pEvent); }
    virtual void ccTouchesEnded(CCSet* pTouches, CCEvent* pEvent) { CC_UNUSED_PARAM(pTouches); CC_UNUSED_PARAM(pEvent); }
    virtual void ccTouchesCancelled(CCSet* pTouches, CCEvent* pEvent) { CC_UNUSED_PARAM(pTouches); CC_UNUSED_PARAM(pEvent); }
};

NS_CC_END

#endif
