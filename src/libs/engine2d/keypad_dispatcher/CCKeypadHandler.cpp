/*
 * Holds one delegate for the keypad dispatcher: initWithDelegate retains it through a cast to
 * CCObject, and the destructor releases it through the same cast.
 */
#include "keypad_dispatcher/CCKeypadHandler.h"

#include "ccMacros.h"

NS_CC_BEGIN

CCKeypadHandler::CCKeypadHandler()
    : m_pDelegate(nullptr)
{
}

CCKeypadHandler::~CCKeypadHandler()
{
    if (m_pDelegate)
    {
        CC_SAFE_RELEASE(dynamic_cast<CCObject*>(m_pDelegate));
    }
}

CCKeypadHandler* CCKeypadHandler::handlerWithDelegate(CCKeypadDelegate* pDelegate)
{
    CCKeypadHandler* pHandler = new CCKeypadHandler();
    if (pHandler->initWithDelegate(pDelegate))
    {
        pHandler->autorelease();
        return pHandler;
    }
    pHandler->release();
    return nullptr;
}

bool CCKeypadHandler::initWithDelegate(CCKeypadDelegate* pDelegate)
{
    CCAssert(pDelegate != nullptr, "It's a wrong delegate!");
    m_pDelegate = pDelegate;
    // A delegate that is not a CCObject casts to null here and is held without a retain.
    CC_SAFE_RETAIN(dynamic_cast<CCObject*>(pDelegate));
    return true;
}

NS_CC_END
