/*
 * Maps string or integer keys to retained objects through a uthash table whose head is
 * m_pElementTable. The first setObject fixes the key type in m_eDictType; until then objectForKey
 * returns null and removals do nothing. Setting goes through storeObject, which adds an element or
 * swaps out the old one, and removal ends in removeObjectForElememt, which unlinks, releases and
 * deletes. Walks follow hh.next from the head, so they see elements in the order they were added.
 */
#include "cocoa/CCDictionary.h"

#include <cstring>

#include "ccMacros.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCDataVisitor.h"
#include "cocoa/CCInteger.h"
#include "cocoa/CCString.h"

NS_CC_BEGIN

namespace {

const char* const kInvalidArgument = "Invalid Argument!";

const CCString* asStringOrEmpty(CCObject* pObject)
{
    // A null object also fails the cast, so a missing key and a value of another type both take
    // the fallback.
    CCString* pStr = dynamic_cast<CCString*>(pObject);
    return pStr ? pStr : CCString::create("");
}

} // namespace

CCDictionary::CCDictionary()
    : m_pElementTable(nullptr)
    , m_eDictType(kCCDictUnset)
{
}

CCDictionary::~CCDictionary()
{
    removeAllObjects();
}

CCDictionary* CCDictionary::create()
{
    CCDictionary* pRet = new CCDictionary();
    pRet->autorelease();
    return pRet;
}

CCDictionary* CCDictionary::createWithDictionary(CCDictionary* srcDict)
{
    CCDictionary* pRet = static_cast<CCDictionary*>(srcDict->copy());
    pRet->autorelease();
    return pRet;
}

unsigned int CCDictionary::count()
{
    // uthash counts a null head as 0, so an empty dictionary needs no check.
    return HASH_COUNT(m_pElementTable);
}

CCObject* CCDictionary::newKeyObject(const CCDictElement* pElement) const
{
    // The new key starts with one reference, which the caller must release.
    if (m_eDictType == kCCDictStr)
    {
        return new CCString(pElement->getStrKey());
    }
    return new CCInteger(pElement->getIntKey());
}

CCArray* CCDictionary::allKeys()
{
    unsigned int nCount = count();
    if (nCount == 0)
    {
        return nullptr;
    }
    CCArray* pArray = CCArray::createWithCapacity(nCount);
    for (CCDictElement* pElement = m_pElementTable; pElement;
         pElement = static_cast<CCDictElement*>(pElement->hh.next))
    {
        CCObject* pKey = newKeyObject(pElement);
        pArray->addObject(pKey);
        pKey->release();
    }
    return pArray;
}

CCArray* CCDictionary::allKeysForObject(CCObject* object)
{
    if (count() == 0)
    {
        return nullptr;
    }
    CCArray* pArray = CCArray::create();
    for (CCDictElement* pElement = m_pElementTable; pElement;
         pElement = static_cast<CCDictElement*>(pElement->hh.next))
    {
        // Matched by pointer, not isEqual, so an equal but separate object is not found. No match
        // gives an empty array, unlike the null for an empty dictionary.
        if (pElement->m_pValueObject != object)
        {
            continue;
        }
        CCObject* pKey = newKeyObject(pElement);
        pArray->addObject(pKey);
        pKey->release();
    }
    return pArray;
}

CCDictElement* CCDictionary::findStrElement(const char* pszKey)
{
    CCDictElement* pElement = nullptr;
    HASH_FIND_STR(m_pElementTable, pszKey, pElement);
    return pElement;
}

CCDictElement* CCDictionary::findIntElement(int key)
{
    CCDictElement* pElement = nullptr;
    HASH_FIND_INT(m_pElementTable, &key, pElement);
    return pElement;
}

CCObject* CCDictionary::objectForKey(const std::string& key)
{
    if (m_eDictType == kCCDictUnset)
    {
        return nullptr;
    }
    CCAssert(m_eDictType == kCCDictStr, "this dictionary does not use string as key.");
    CCDictElement* pElement = findStrElement(key.c_str());
    // The pointer is borrowed; retain it if it must outlast the entry.
    return pElement ? pElement->m_pValueObject : nullptr;
}

CCObject* CCDictionary::objectForKey(int key)
{
    if (m_eDictType == kCCDictUnset)
    {
        return nullptr;
    }
    CCAssert(m_eDictType == kCCDictInt, "this dictionary does not use integer as key.");
    CCDictElement* pElement = findIntElement(key);
    return pElement ? pElement->m_pValueObject : nullptr;
}

const CCString* CCDictionary::valueForKey(const std::string& key)
{
    return asStringOrEmpty(objectForKey(key));
}

const CCString* CCDictionary::valueForKey(int key)
{
    return asStringOrEmpty(objectForKey(key));
}

template <typename Key>
void CCDictionary::storeObject(CCDictElement* pExisting, CCObject* pObject, const Key& key)
{
    if (pExisting == nullptr)
    {
        setObjectUnSafe(pObject, key);
        return;
    }
    // Storing the same object again keeps the element and its place in the order.
    if (pExisting->m_pValueObject == pObject)
    {
        return;
    }
    // The old value may own the new one; it lives until the new one is stored.
    CCObject* pOld = pExisting->m_pValueObject;
    pOld->retain();
    // Deleting and adding again moves the key to the end: after a, b and c, giving a another value
    // leaves the order b, c, a.
    removeObjectForElememt(pExisting);
    setObjectUnSafe(pObject, key);
    pOld->release();
}

void CCDictionary::setObject(CCObject* pObject, const std::string& key)
{
    CCAssert(!key.empty() && pObject != nullptr, kInvalidArgument);
    if (m_eDictType == kCCDictUnset)
    {
        m_eDictType = kCCDictStr;
    }
    CCAssert(m_eDictType == kCCDictStr, "this dictionary doesn't use string as key.");
    // Looked up as stored, so a long key set twice stays one element.
    storeObject(findStrElement(CCDictElement::storedKey(key.c_str())), pObject, key);
}

void CCDictionary::setObject(CCObject* pObject, int key)
{
    CCAssert(pObject != nullptr, kInvalidArgument);
    if (m_eDictType == kCCDictUnset)
    {
        m_eDictType = kCCDictInt;
    }
    CCAssert(m_eDictType == kCCDictInt, "this dictionary doesn't use integer as key.");
    storeObject(findIntElement(key), pObject, key);
}

void CCDictionary::setObjectUnSafe(CCObject* pObject, const std::string& key)
{
    // m_eDictType is not set here, and while it is unset objectForKey returns null, so the caller
    // must have set it.
    pObject->retain();
    CCDictElement* pElement = new CCDictElement(key.c_str(), pObject);
    HASH_ADD_STR(m_pElementTable, m_szKey, pElement);
}

void CCDictionary::setObjectUnSafe(CCObject* pObject, int key)
{
    pObject->retain();
    CCDictElement* pElement = new CCDictElement(key, pObject);
    HASH_ADD_INT(m_pElementTable, m_nIntKey, pElement);
}

void CCDictionary::removeObjectForKey(const std::string& key)
{
    if (m_eDictType == kCCDictUnset)
    {
        return;
    }
    CCAssert(m_eDictType == kCCDictStr, "this dictionary doesn't use string as its key");
    CCAssert(!key.empty(), kInvalidArgument);
    removeObjectForElememt(findStrElement(key.c_str()));
}

void CCDictionary::removeObjectForKey(int key)
{
    if (m_eDictType == kCCDictUnset)
    {
        return;
    }
    CCAssert(m_eDictType == kCCDictInt, "this dictionary doesn't use integer as its key");
    removeObjectForElememt(findIntElement(key));
}

void CCDictionary::removeObjectsForKeys(CCArray* pKeyArray)
{
    if (pKeyArray == nullptr)
    {
        return;
    }
    for (unsigned int i = 0; i < pKeyArray->count(); ++i)
    {
        // The cast is unchecked: the array must hold CCString objects, as allKeys of a string
        // dictionary does.
        CCString* pKey = static_cast<CCString*>(pKeyArray->objectAtIndex(i));
        removeObjectForKey(pKey->getCString());
    }
}

void CCDictionary::removeObjectForElememt(CCDictElement* pElement)
{
    // A key that was not found arrives as null and leaves the table alone.
    if (pElement == nullptr)
    {
        return;
    }
    // Unlinked before the release, so a destructor run by it cannot find the dying value through
    // this element.
    HASH_DEL(m_pElementTable, pElement);
    pElement->m_pValueObject->release();
    delete pElement;
}

void CCDictionary::removeAllObjects()
{
    CCDictElement* pElement = nullptr;
    CCDictElement* pNext = nullptr;
    // HASH_ITER fetches the next element before the body runs, so the current one can be deleted.
    // m_eDictType stays as it was, so an emptied string dictionary still expects string keys.
    HASH_ITER(hh, m_pElementTable, pElement, pNext)
    {
        removeObjectForElememt(pElement);
    }
}

CCObject* CCDictionary::copyWithZone(CCZone* pZone)
{
    CCAssert(pZone == nullptr, "CCDictionary should not be inherited.");
    CCDictionary* pNewDict = new CCDictionary();
    for (CCDictElement* pElement = m_pElementTable; pElement;
         pElement = static_cast<CCDictElement*>(pElement->hh.next))
    {
        CCObject* pCopy = pElement->m_pValueObject->copy();
        // The first setObject sets the key type of the copy; copying an empty dictionary leaves it
        // unset, whatever the source used.
        if (m_eDictType == kCCDictInt)
        {
            pNewDict->setObject(pCopy, pElement->m_nIntKey);
        }
        else
        {
            pNewDict->setObject(pCopy, pElement->m_szKey);
        }
        // setObject has retained the copy, so this drops the reference that came from copy().
        pCopy->release();
    }
    return pNewDict;
}

void CCDictionary::acceptVisitor(CCDataVisitor& visitor)
{
    visitor.visit(this);
}

NS_CC_END
