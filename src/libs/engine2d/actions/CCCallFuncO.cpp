/*
 * Calls a member function with an object chosen when the action is created, not with the running
 * node. Both the target and that object are retained, so they live at least as long as the action.
 */
#include "actions/CCCallFuncO.h"

#include <typeinfo>

#include "actions/CCCopyChain.h"

NS_CC_BEGIN

CCCallFuncO::CCCallFuncO()
    : m_pCallFuncO(nullptr)
    , m_pObject(nullptr)
{
}

CCCallFuncO::~CCCallFuncO()
{
    // Releases the argument only; the base destructor releases the target.
    CC_SAFE_RELEASE(m_pObject);
}

CCCallFuncO* CCCallFuncO::create(CCObject* pSelectorTarget, SEL_CallFuncO selector, CCObject* pObject)
{
    CCCallFuncO* pAction = new CCCallFuncO();
    if (pAction->initWithTarget(pSelectorTarget, selector, pObject))
    {
        pAction->autorelease();
        return pAction;
    }
    CC_SAFE_DELETE(pAction);
    return nullptr;
}

bool CCCallFuncO::initWithTarget(CCObject* pSelectorTarget, SEL_CallFuncO selector, CCObject* pObject)
{
    if (!CCCallFunc::initWithTarget(pSelectorTarget))
    {
        return false;
    }
    // Retaining first keeps the object alive when it is the one already held.
    CC_SAFE_RETAIN(pObject);
    CC_SAFE_RELEASE(m_pObject);
    m_pObject = pObject;
    m_pCallFuncO = selector;
    return true;
}

CCObject* CCCallFuncO::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCCallFuncO> chain(pZone);
    CCCallFunc::copyWithZone(chain.zone());
    // The copy shares the argument object and holds its own retain on it.
    chain.copy()->initWithTarget(m_pSelectorTarget, m_pCallFuncO, m_pObject);
    return chain.copy();
}

void CCCallFuncO::execute()
{
    // The argument is not tested, so a null object reaches the callback as null.
    if (m_pCallFuncO && m_pSelectorTarget)
    {
        (m_pSelectorTarget->*m_pCallFuncO)(m_pObject);
    }
}

long CCCallFuncO::getClassTypeInfo()
{
    static const long id = getHashCodeByString(typeid(CCCallFunc).name());
    return id;
}

NS_CC_END
