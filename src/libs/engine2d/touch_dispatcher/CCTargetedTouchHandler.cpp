/*
 * Makes the autoreleased entry for a targeted registration, adding a swallow flag and a set of
 * claimed touches to the base handler.
 */
#include "touch_dispatcher/CCTargetedTouchHandler.h"

#include "cocoa/CCSet.h"

NS_CC_BEGIN

CCTargetedTouchHandler::CCTargetedTouchHandler()
    : m_bSwallowsTouches(false)
    , m_pClaimedTouches(nullptr)
{
}

CCTargetedTouchHandler::~CCTargetedTouchHandler()
{
    CC_SAFE_RELEASE(m_pClaimedTouches);
}

CCTargetedTouchHandler* CCTargetedTouchHandler::handlerWithDelegate(CCTouchDelegate* pDelegate,
                                                                    int nPriority, bool bSwallow)
{
    CCTargetedTouchHandler* pHandler = new CCTargetedTouchHandler();
    if (pHandler->initWithDelegate(pDelegate, nPriority, bSwallow))
    {
        pHandler->autorelease();
        return pHandler;
    }
    pHandler->release();
    return nullptr;
}

bool CCTargetedTouchHandler::initWithDelegate(CCTouchDelegate* pDelegate, int nPriority, bool bSwallow)
{
    if (!CCTouchHandler::initWithDelegate(pDelegate, nPriority))
    {
        // Leaving here keeps m_pClaimedTouches null, which the destructor accepts.
        return false;
    }
    // The handler owns this reference until its destructor. The dispatcher uses the set without a
    // null check, so a handler must be initialised before it is listed.
    m_pClaimedTouches = new CCSet();
    m_bSwallowsTouches = bSwallow;
    return true;
}

NS_CC_END
