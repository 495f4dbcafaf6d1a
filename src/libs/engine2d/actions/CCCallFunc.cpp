/*
 * Runs a callback from an action's update: a member function on a retained object, then a script
 * handler through the shared script engine. update ignores its time and goes to the virtual
 * execute, which subclasses override to pass other arguments while reusing the target and handler
 * kept here.
 */
#include "actions/CCCallFunc.h"

#include "actions/CCCopyChain.h"
#include "script_support/CCScriptSupport.h"

NS_CC_BEGIN

namespace {

// Looked up at each use, and callers test the result for null before using it.
CCScriptEngineProtocol* scriptEngine()
{
    return CCScriptEngineManager::sharedManager()->getScriptEngine();
}

}

CCCallFunc::CCCallFunc()
    : m_pSelectorTarget(nullptr)
    , m_nScriptHandler(0)
    , m_pCallFunc(nullptr)
{
}

// Each action owns its handler id, copies included, and frees it with itself.
CCCallFunc::~CCCallFunc()
{
    if (m_nScriptHandler != 0)
    {
        if (CCScriptEngineProtocol* pEngine = scriptEngine())
        {
            pEngine->removeScriptHandler(m_nScriptHandler);
        }
    }
    CC_SAFE_RELEASE(m_pSelectorTarget);
}

CCCallFunc* CCCallFunc::create(CCObject* pSelectorTarget, SEL_CallFunc selector)
{
    CCCallFunc* pAction = new CCCallFunc();
    if (pAction->initWithTarget(pSelectorTarget))
    {
        pAction->m_pCallFunc = selector;
        pAction->autorelease();
        return pAction;
    }
    CC_SAFE_DELETE(pAction);
    return nullptr;
}

CCCallFunc* CCCallFunc::create(int nHandler)
{
    CCCallFunc* pAction = new CCCallFunc();
    // No object or selector is set on this path, so execute goes straight to the script handler.
    pAction->m_nScriptHandler = nHandler;
    pAction->autorelease();
    return pAction;
}

// Retaining before releasing makes re-initialising with the same object safe.
bool CCCallFunc::initWithTarget(CCObject* pSelectorTarget)
{
    CC_SAFE_RETAIN(pSelectorTarget);
    CC_SAFE_RELEASE(m_pSelectorTarget);
    m_pSelectorTarget = pSelectorTarget;
    return true;
}

CCObject* CCCallFunc::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCCallFunc> chain(pZone);
    CCActionInstant::copyWithZone(chain.zone());
    CCCallFunc* pCopy = chain.copy();
    pCopy->initWithTarget(m_pSelectorTarget);
    pCopy->m_pCallFunc = m_pCallFunc;
    if (m_nScriptHandler > 0)
    {
        if (CCScriptEngineProtocol* pEngine = scriptEngine())
        {
            // The copy needs an id of its own: the destructor removes its handler, so with a
            // shared id the first action destroyed would take it from the other.
            pCopy->m_nScriptHandler = pEngine->reallocateScriptHandler(m_nScriptHandler);
        }
    }
    return pCopy;
}

void CCCallFunc::update(float time)
{
    CC_UNUSED_PARAM(time);
    execute();
}

void CCCallFunc::execute()
{
    if (m_pCallFunc && m_pSelectorTarget)
    {
        (m_pSelectorTarget->*m_pCallFunc)();
    }
    // The plain form has no object to offer the script, hence null.
    executeScript(nullptr);
}

void CCCallFunc::executeScript(CCObject* pArgument)
{
    // Zero, the constructor's value, means that no script function was given.
    if (m_nScriptHandler == 0)
    {
        return;
    }
    if (CCScriptEngineProtocol* pEngine = scriptEngine())
    {
        pEngine->executeCallFuncActionEvent(this, pArgument);
    }
}

NS_CC_END
