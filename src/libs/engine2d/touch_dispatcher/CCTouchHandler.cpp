/*
 * Ties a delegate's lifetime to its entry. CCTouchDelegate has no reference count, so retain and
 * release go through a cross-cast to CCObject.
 */
#include "touch_dispatcher/CCTouchHandler.h"

#include "ccMacros.h"

NS_CC_BEGIN

namespace {

CCObject* objectBehind(CCTouchDelegate* pDelegate)
{
    return dynamic_cast<CCObject*>(pDelegate);
}

} // namespace

CCTouchHandler::CCTouchHandler()
    : m_pDelegate(nullptr)
    , m_nPriority(0)
{
}

CCTouchHandler::~CCTouchHandler()
{
    if (m_pDelegate)
    {
        CC_SAFE_RELEASE(objectBehind(m_pDelegate));
    }
}

bool CCTouchHandler::initWithDelegate(CCTouchDelegate* pDelegate, int nPriority)
{
    CCAssert(pDelegate != nullptr, "touch delegate should not be null");
    m_pDelegate = pDelegate;
    // Balanced by the one release in the destructor, so a handler should be initialised only once.
    CC_SAFE_RETAIN(objectBehind(pDelegate));
    m_nPriority = nPriority;
    return true;
}

NS_CC_END
