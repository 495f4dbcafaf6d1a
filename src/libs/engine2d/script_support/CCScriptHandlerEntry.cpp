/*
 * Gives each entry the next id from one counter and hands the script handler back to the engine
 * when the entry dies.
 */
#include "script_support/CCScriptHandlerEntry.h"

#include "script_support/CCScriptSupport.h"

NS_CC_BEGIN

CCScriptHandlerEntry* CCScriptHandlerEntry::create(int nHandler)
{
    CCScriptHandlerEntry* pEntry = new CCScriptHandlerEntry(nHandler);
    pEntry->autorelease();
    return pEntry;
}

CCScriptHandlerEntry::CCScriptHandlerEntry(int nHandler)
    : m_nHandler(nHandler)
{
    // Derived entries pass through here too, so they share the sequence 1, 2, 3.
    static int newEntryId = 0;
    m_nEntryId = ++newEntryId;
}

CCScriptHandlerEntry::~CCScriptHandlerEntry()
{
    // Handler 0 stands for no handler, so there is nothing to remove.
    if (m_nHandler == 0)
    {
        return;
    }
    CCScriptEngineProtocol* pEngine = CCScriptEngineManager::sharedManager()->getScriptEngine();
    if (pEngine)
    {
        pEngine->removeScriptHandler(m_nHandler);
    }
}

NS_CC_END
