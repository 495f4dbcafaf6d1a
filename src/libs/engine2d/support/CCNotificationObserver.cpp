/*
 * Keeps one registration's target, callback and script handler, runs the member callback on
 * request, and hands a set script handler back to the script engine on destruction.
 */
#include "support/CCNotificationObserver.h"

#include "script_support/CCScriptSupport.h"

NS_CC_BEGIN

CCNotificationObserver::CCNotificationObserver(CCObject* target, SEL_CallFuncO selector, const char* name,
                                               CCObject* obj)
    : m_target(target)
    , m_selector(selector)
    , m_name(name ? name : "")
    , m_object(obj)
    , m_nHandler(0)
{
}

CCNotificationObserver::~CCNotificationObserver()
{
    if (!m_nHandler)
    {
        return;
    }
    CCScriptEngineProtocol* pEngine = CCScriptEngineManager::sharedManager()->getScriptEngine();
    if (pEngine)
    {
        pEngine->removeScriptHandler(m_nHandler);
    }
}

void CCNotificationObserver::performSelector(CCObject* obj)
{
    // Without a target or selector nothing runs; a null obj falls back to the object given at
    // registration.
    if (!m_target || !m_selector)
    {
        return;
    }
    (m_target->*m_selector)(obj ? obj : m_object);
}

NS_CC_END
