#ifndef ENGINE2D_COCOA_CCDICTIONARY_H
#define ENGINE2D_COCOA_CCDICTIONARY_H

#include <string>

#include "cocoa/CCDictElement.h"
#include "cocoa/CCObject.h"

NS_CC_BEGIN

class CCArray;
class CCString;

// A map from string or integer keys (never both) to retained objects, kept in insertion order.
class CCDictionary : public CCObject
{
public:
    CCDictionary();
    ~CCDictionary() override;

    static CCDictionary* create();
    // A deep copy of the source.
    static CCDictionary* createWithDictionary(CCDictionary* srcDict);

    unsigned int count();
    // New key objects in insertion order; null when empty.
    CCArray* allKeys();
    CCArray* allKeysForObject(CCObject* object);

    CCObject* objectForKey(const std::string& key);
    CCObject* objectForKey(int key);
    // The value when it is a CCString, otherwise a new empty string.
    const CCString* valueForKey(const std::string& key);
    const CCString* valueForKey(int key);

    void setObject(CCObject* pObject, const std::string& key);
    void setObject(CCObject* pObject, int key);
    // Appends without looking for an element of the same key; the caller has looked.
    void setObjectUnSafe(CCObject* pObject, const std::string& key);
    void setObjectUnSafe(CCObject* pObject, int key);

    void removeObjectForKey(const std::string& key);
    void removeObjectForKey(int key);
    void removeObjectsForKeys(CCArray* pKeyArray);
    void removeObjectForElememt(CCDictElement* pElement);
    void removeAllObjects();

    CCObject* copyWithZone(CCZone* pZone) override;
    void acceptVisitor(CCDataVisitor& visitor) override;

    enum CCDictType
    {
        kCCDictUnset = 0,
        kCCDictStr,
        kCCDictInt
    };

    // The oldest element; walk on through hh.next.
    CCDictElement* m_pElementTable;
    CCDictType m_eDictType;

private:
    CCDictElement* findStrElement(const char* pszKey);
    CCDictElement* findIntElement(int key);
    template <typename Key>
    void storeObject(CCDictElement* pExisting, CCObject* pObject, const Key& key);
    CCObject* newKeyObject(const CCDictElement* pElement) const;
};

NS_CC_END

#endif
