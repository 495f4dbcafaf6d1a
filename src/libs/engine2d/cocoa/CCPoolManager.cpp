/*
 * Keeps a stack of autorelease pools behind one shared manager that is created on first use.
 * Objects handed over go to the current pool; push puts a new pool on top, and pop clears the top
 * one and returns to the one beneath.
 */
#include "cocoa/CCPoolManager.h"

#include "ccMacros.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCAutoreleasePool.h"

NS_CC_BEGIN

namespace {

const char* const kNoCurrentPool = "current auto release pool should not be null";

CCPoolManager* s_pPoolManager = nullptr;

} // namespace

CCPoolManager* CCPoolManager::sharedPoolManager()
{
    if (s_pPoolManager == nullptr)
    {
        s_pPoolManager = new CCPoolManager();
    }
    return s_pPoolManager;
}

void CCPoolManager::purgePoolManager()
{
    CC_SAFE_DELETE(s_pPoolManager);
}

CCPoolManager::CCPoolManager()
    : m_pPoolStack(new CCArray())
    , m_pCurReleasePool(nullptr)
{
    m_pPoolStack->init();
}

CCPoolManager::~CCPoolManager()
{
    finalize();
    m_pCurReleasePool = nullptr;
    if (m_pPoolStack->count() > 0)
    {
        m_pPoolStack->removeObjectAtIndex(0);
    }
    CC_SAFE_DELETE(m_pPoolStack);
}

void CCPoolManager::finalize()
{
    ccArray* pools = m_pPoolStack->data;
    for (unsigned int i = 0; i < pools->num; ++i)
    {
        static_cast<CCAutoreleasePool*>(pools->arr[i])->clear();
    }
}

void CCPoolManager::push()
{
    CCAutoreleasePool* pPool = new CCAutoreleasePool();
    m_pCurReleasePool = pPool;
    m_pPoolStack->addObject(pPool);
    // The array has retained the pool, so dropping the creation reference leaves the stack as its
    // owner; m_pCurReleasePool only borrows it.
    pPool->release();
}

void CCPoolManager::pop()
{
    if (m_pCurReleasePool == nullptr)
    {
        return;
    }
    unsigned int nCount = m_pPoolStack->count();
    m_pCurReleasePool->clear();
    // The bottom pool is cleared but stays current. With two pools nCount is 2: index 1 is removed
    // and index 0 becomes current.
    if (nCount > 1)
    {
        m_pPoolStack->removeObjectAtIndex(nCount - 1);
        m_pCurReleasePool = static_cast<CCAutoreleasePool*>(m_pPoolStack->objectAtIndex(nCount - 2));
    }
}

void CCPoolManager::removeObject(CCObject* pObject)
{
    CCAssert(m_pCurReleasePool != nullptr, kNoCurrentPool);
    m_pCurReleasePool->removeObject(pObject);
}

void CCPoolManager::addObject(CCObject* pObject)
{
    // Goes through getCurReleasePool rather than the pointer, so the first object added creates
    // the bottom pool.
    getCurReleasePool()->addObject(pObject);
}

CCAutoreleasePool* CCPoolManager::getCurReleasePool()
{
    if (m_pCurReleasePool == nullptr)
    {
        push();
    }
    CCAssert(m_pCurReleasePool != nullptr, kNoCurrentPool);
    return m_pCurReleasePool;
}

NS_CC_END
