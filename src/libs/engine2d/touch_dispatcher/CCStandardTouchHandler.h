#ifndef ENGINE2D_TOUCH_DISPATCHER_CCSTANDARDTOUCHHANDLER_H
#define ENGINE2D_TOUCH_DISPATCHER_CCSTANDARDTOUCHHANDLER_H

#include "touch_dispatcher/CCTouchHandler.h"

NS_CC_BEGIN

// The entry of a delegate that receives every event's touch set not swallowed before it.
class CCStandardTouchHandler : public CCTouchHandler
{
public:
    static CCStandardTouchHandler* handlerWithDelegate(CCTouchDelegate* pDelegate, int nPriority);

    bool initWithDelegate(CCTouchDelegate* pDelegate, int nPriority) override;
};

NS_CC_END

#endif
