/*
 * Calls a member function or script handler with the node the action runs on. The target object,
 * handler id and their release come from CCCallFunc; this class adds a selector of its own type
 * and replaces execute.
 */
#include "actions/CCCallFuncN.h"

#include <typeinfo>

#include "actions/CCCopyChain.h"
#include "base_nodes/CCNode.h"

NS_CC_BEGIN

CCCallFuncN::CCCallFuncN()
    : m_pCallFuncN(nullptr)
{
}

CCCallFuncN* CCCallFuncN::create(CCObject* pSelectorTarget, SEL_CallFuncN selector)
{
    CCCallFuncN* pAction = new CCCallFuncN();
    if (pAction->initWithTarget(pSelectorTarget, selector))
    {
        pAction->autorelease();
        return pAction;
    }
    CC_SAFE_DELETE(pAction);
    return nullptr;
}

CCCallFuncN* CCCallFuncN::create(int nHandler)
{
    CCCallFuncN* pAction = new CCCallFuncN();
    pAction->m_nScriptHandler = nHandler;
    pAction->autorelease();
    return pAction;
}

bool CCCallFuncN::initWithTarget(CCObject* pSelectorTarget, SEL_CallFuncN selector)
{
    if (!CCCallFunc::initWithTarget(pSelectorTarget))
    {
        return false;
    }
    m_pCallFuncN = selector;
    return true;
}

CCObject* CCCallFuncN::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCCallFuncN> chain(pZone);
    // The base copy already brings the target and a reallocated script handler, so only the
    // selector is still to be set. Passing the same target again leaves its retain count
    // unchanged, as initWithTarget retains before it releases.
    CCCallFunc::copyWithZone(chain.zone());
    chain.copy()->initWithTarget(m_pSelectorTarget, m_pCallFuncN);
    return chain.copy();
}

void CCCallFuncN::execute()
{
    if (m_pCallFuncN && m_pSelectorTarget)
    {
        (m_pSelectorTarget->*m_pCallFuncN)(getTarget());
    }
    // Scripts receive the node too, where the base class passes null.
    executeScript(getTarget());
}

// The whole call-function family answers with the one id of its base class.
long CCCallFuncN::getClassTypeInfo()
{
    static const long id = getHashCodeByString(typeid(CCCallFunc).name());
    return id;
}

NS_CC_END
