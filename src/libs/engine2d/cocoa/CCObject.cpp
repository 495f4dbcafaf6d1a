#include "cocoa/CCObject.h"

#include <atomic>

#include "ccMacros.h"
#include "cocoa/CCPoolManager.h"
#include "cocoa/CCDataVisitor.h"
#include "script_support/CCScriptSupport.h"

NS_CC_BEGIN

namespace {

const char* const kReferenceCountZero = "reference count should greater than 0";

// Only the Lua engine knows which objects it has seen; any other engine hears of every death.
bool scriptEngineMustForget(CCScriptEngineProtocol* pEngine, int nScriptID)
{
    return pEngine && (nScriptID != 0 || pEngine->getScriptType() == kScriptTypeOther);
}

} // namespace

CCObject::CCObject()
    : m_nScriptID(0)
    , m_uReference(1)
    , m_uAutoreleaseCount(0)
{
    // Worker threads build objects too (the thread-safe file readers, network replies),
    // so two constructions at once must still take different ids.
    static std::atomic<unsigned int> uObjectCount(0);
    m_uObjectID = ++uObjectCount;
}

CCObject::~CCObject()
{
    if (m_uAutoreleaseCount > 0)
    {
        CCPoolManager::sharedPoolManager()->removeObject(this);
    }
    CCScriptEngineProtocol* pEngine = CCScriptEngineManager::sharedManager()->getScriptEngine();
    if (scriptEngineMustForget(pEngine, m_nScriptID))
    {
        pEngine->removeScriptObjectByCCObject(this);
    }
}

void CCObject::retain()
{
    CCAssert(m_uReference > 0, kReferenceCountZero);
    ++m_uReference;
}

void CCObject::release()
{
    CCAssert(m_uReference > 0, kReferenceCountZero);
    --m_uReference;
    if (m_uReference == 0)
    {
        delete this;
    }
}

CCObject* CCObject::autorelease()
{
    CCPoolManager::sharedPoolManager()->addObject(this);
    return this;
}

CCObject* CCObject::copy()
{
    return copyWithZone(nullptr);
}

bool CCObject::isEqual(const CCObject* pObject)
{
    return this == pObject;
}

void CCObject::acceptVisitor(CCDataVisitor& visitor)
{
    visitor.visitObject(this);
}

NS_CC_END
