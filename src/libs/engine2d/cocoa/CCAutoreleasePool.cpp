/*
 * Delays releases: addObject takes over the caller's reference and clear gives it up later.
 * m_uAutoreleaseCount on each object counts its pending entries, so removeObject knows how many to
 * take out when the object dies first.
 */
#include "cocoa/CCAutoreleasePool.h"

#include "ccMacros.h"
#include "cocoa/CCArray.h"

NS_CC_BEGIN

CCAutoreleasePool::CCAutoreleasePool()
    : m_pManagedObjects(new CCArray())
{
    m_pManagedObjects->init();
}

CCAutoreleasePool::~CCAutoreleasePool()
{
    CC_SAFE_DELETE(m_pManagedObjects);
}

void CCAutoreleasePool::addObject(CCObject* pObject)
{
    m_pManagedObjects->addObject(pObject);
    CCAssert(pObject->m_uReference > 1, "reference count should be greater than 1");
    ++pObject->m_uAutoreleaseCount;
    // The array's retain replaces the caller's reference: a count of 1 goes to 2 and back to 1.
    pObject->release();
}

void CCAutoreleasePool::removeObject(CCObject* pObject)
{
    for (unsigned int i = 0; i < pObject->m_uAutoreleaseCount; ++i)
    {
        m_pManagedObjects->removeObject(pObject, false);
    }
}

void CCAutoreleasePool::clear()
{
    ccArray* entries = m_pManagedObjects->data;
    if (entries->num == 0)
    {
        return;
    }
    // Lowered before any release, so an object dying in the loop does not look for itself here.
    for (unsigned int i = entries->num; i > 0; --i)
    {
        --entries->arr[i - 1]->m_uAutoreleaseCount;
    }
    m_pManagedObjects->removeAllObjects();
}

NS_CC_END
