/*
 * Makes the autoreleased entry for a standard registration. All its state is the base handler's;
 * what sets it apart is its type, which is not the targeted one.
 */
#include "touch_dispatcher/CCStandardTouchHandler.h"

NS_CC_BEGIN

CCStandardTouchHandler* CCStandardTouchHandler::handlerWithDelegate(CCTouchDelegate* pDelegate, int nPriority)
{
    CCStandardTouchHandler* pHandler = new CCStandardTouchHandler();
    if (pHandler->initWithDelegate(pDelegate, nPriority))
    {
        pHandler->autorelease();
        return pHandler;
    }
    pHandler->release();
    return nullptr;
}

bool CCStandardTouchHandler::initWithDelegate(CCTouchDelegate* pDelegate, int nPriority)
{
    return CCTouchHandler::initWithDelegate(pDelegate, nPriority);
}

NS_CC_END
