#ifndef ENGINE2D_TOUCH_DISPATCHER_CCSTANDARDTOUCHDELEGATE_H
#define ENGINE2D_TOUCH_DISPATCHER_CCSTANDARDTOUCHDELEGATE_H

#include "touch_dispatcher/CCTouchDelegate.h"

NS_CC_BEGIN

// A receiver that takes whole sets of touches; it ignores every set unless it overrides.
class CCStandardTouchDelegate : public CCTouchDelegate
{
public:
    void ccTouchesBegan(CCSet* pTouches, CCEvent* pEvent) override { CC_UNUSED_PARAM(pTouches); CC_UNUSED_PARAM(pEvent); }
    void ccTouchesMoved(CCSet* pTouches, CCEvent* pEvent) override { CC_UNUSED_PARAM(pTouches); CC_UNUSED_PARAM(pEvent); }
    void ccTouchesEnded(CCSet* pTouches, CCEvent* pEvent) override { CC_UNUSED_PARAM(pTouches); CC_UNUSED_PARAM(pEvent); }
    void ccTouchesCancelled(CCSet* pTouches, CCEvent* pEvent) override { CC_UNUSED_PARAM(pTouches); CC_UNUSED_PARAM(pEvent); }
};

NS_CC_END

#endif
