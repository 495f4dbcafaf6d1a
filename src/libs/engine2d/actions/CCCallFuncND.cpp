/*
 * Calls a member function with the running node and an untyped data pointer. It reuses the target
 * handling of CCCallFunc, and its execute makes the member call without going on to a script
 * handler.
 */
#include "actions/CCCallFuncND.h"

#include <typeinfo>

#include "actions/CCCopyChain.h"
#include "base_nodes/CCNode.h"

NS_CC_BEGIN

CCCallFuncND::CCCallFuncND()
    : m_pCallFuncND(nullptr)
    , m_pData(nullptr)
{
}

CCCallFuncND* CCCallFuncND::create(CCObject* pSelectorTarget, SEL_CallFuncND selector, void* d)
{
    CCCallFuncND* pAction = new CCCallFuncND();
    if (pAction->initWithTarget(pSelectorTarget, selector, d))
    {
        pAction->autorelease();
        return pAction;
    }
    CC_SAFE_DELETE(pAction);
    return nullptr;
}

bool CCCallFuncND::initWithTarget(CCObject* pSelectorTarget, SEL_CallFuncND selector, void* d)
{
    if (!CCCallFunc::initWithTarget(pSelectorTarget))
    {
        return false;
    }
    // Stored as given, neither copied nor freed here, so the data must stay valid for as long as
    // the action may run.
    m_pData = d;
    m_pCallFuncND = selector;
    return true;
}

CCObject* CCCallFuncND::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCCallFuncND> chain(pZone);
    // Goes past CCCallFuncN, whose selector this execute does not use.
    CCCallFunc::copyWithZone(chain.zone());
    // Original and copy share the one data pointer.
    chain.copy()->initWithTarget(m_pSelectorTarget, m_pCallFuncND, m_pData);
    return chain.copy();
}

void CCCallFuncND::execute()
{
    if (m_pCallFuncND && m_pSelectorTarget)
    {
        (m_pSelectorTarget->*m_pCallFuncND)(getTarget(), m_pData);
    }
}

long CCCallFuncND::getClassTypeInfo()
{
    static const long id = getHashCodeByString(typeid(CCCallFunc).name());
    return id;
}

NS_CC_END
