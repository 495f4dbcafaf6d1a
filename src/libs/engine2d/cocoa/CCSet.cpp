/*
 * Wraps a std::set of object pointers and pairs each change of membership with a retain or
 * release. Null can be an element; the retain and release macros skip it.
 */
#include "cocoa/CCSet.h"

#include "cocoa/CCDataVisitor.h"

NS_CC_BEGIN

CCSet::CCSet()
    : m_pObjectSet(new std::set<CCObject*>())
{
}

CCSet::CCSet(const CCSet& rSetObject)
    : CCObject()
    , m_pObjectSet(new std::set<CCObject*>(*rSetObject.m_pObjectSet))
{
    // Copying the pointers takes no references, so the new set retains its elements itself;
    // otherwise both sets would release the same reference.
    for (CCObject* pObject : *m_pObjectSet)
    {
        CC_SAFE_RETAIN(pObject);
    }
}

CCSet::~CCSet()
{
    removeAllObjects();
    CC_SAFE_DELETE(m_pObjectSet);
}

CCSet* CCSet::copy()
{
    return new CCSet(*this);
}

CCSet* CCSet::mutableCopy()
{
    return copy();
}

int CCSet::count()
{
    return static_cast<int>(m_pObjectSet->size());
}

void CCSet::addObject(CCObject* pObject)
{
    // The second field is false when the pointer was already present, and then no further
    // reference is taken.
    if (m_pObjectSet->insert(pObject).second)
    {
        CC_SAFE_RETAIN(pObject);
    }
}

void CCSet::removeObject(CCObject* pObject)
{
    if (m_pObjectSet->erase(pObject) > 0)
    {
        CC_SAFE_RELEASE(pObject);
    }
}

void CCSet::removeAllObjects()
{
    // A null element sorts first; stopping there would leak every other element.
    for (CCObject* pObject : *m_pObjectSet)
    {
        CC_SAFE_RELEASE(pObject);
    }
    m_pObjectSet->clear();
}

bool CCSet::containsObject(CCObject* pObject)
{
    return m_pObjectSet->find(pObject) != m_pObjectSet->end();
}

CCSetIterator CCSet::begin()
{
    return m_pObjectSet->begin();
}

CCSetIterator CCSet::end()
{
    return m_pObjectSet->end();
}

CCObject* CCSet::anyObject()
{
    // Nulls are passed over, so a null result means the set has no real object.
    for (CCObject* pObject : *m_pObjectSet)
    {
        if (pObject != nullptr)
        {
            return pObject;
        }
    }
    return nullptr;
}

void CCSet::acceptVisitor(CCDataVisitor& visitor)
{
    visitor.visit(this);
}

NS_CC_END
