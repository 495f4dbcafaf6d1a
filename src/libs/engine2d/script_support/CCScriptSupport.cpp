/*
 * Keeps the single manager, made on first use, and the engine it owns. Purging the manager deletes
 * the engine with it, and a later sharedManager() call starts again with a new manager that has no
 * engine.
 */
#include "script_support/CCScriptSupport.h"

#include "ccMacros.h"

NS_CC_BEGIN

bool cc_assert_script_compatible(const char* msg)
{
    CCScriptEngineProtocol* pEngine = CCScriptEngineManager::sharedManager()->getScriptEngine();
    // With no engine installed the answer is false.
    return pEngine && pEngine->handleAssert(msg);
}

static CCScriptEngineManager* s_pSharedScriptEngineManager = nullptr;

CCScriptEngineManager::~CCScriptEngineManager()
{
    removeScriptEngine();
}

void CCScriptEngineManager::setScriptEngine(CCScriptEngineProtocol* pScriptEngine)
{
    // Setting the same engine again must do nothing: going on would delete it and then store the
    // dead pointer.
    if (pScriptEngine == m_pScriptEngine)
    {
        return;
    }
    removeScriptEngine();
    m_pScriptEngine = pScriptEngine;
}

void CCScriptEngineManager::removeScriptEngine()
{
    if (m_pScriptEngine)
    {
        delete m_pScriptEngine;
        m_pScriptEngine = nullptr;
    }
}

CCScriptEngineManager* CCScriptEngineManager::sharedManager()
{
    if (!s_pSharedScriptEngineManager)
    {
        s_pSharedScriptEngineManager = new CCScriptEngineManager();
    }
    return s_pSharedScriptEngineManager;
}

void CCScriptEngineManager::purgeSharedManager()
{
    delete s_pSharedScriptEngineManager;
    s_pSharedScriptEngineManager = nullptr;
}

NS_CC_END
