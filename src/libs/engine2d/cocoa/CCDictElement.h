#ifndef ENGINE2D_COCOA_CCDICTELEMENT_H
#define ENGINE2D_COCOA_CCDICTELEMENT_H

#include <uthash.h>

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

class CCObject;

// Longest string key kept; a longer key keeps its last characters.
static const int MAX_KEY_LEN = 256;

// One key and its value inside a CCDictionary. Elements are chained in insertion
// order through hh.next, which is how other code walks a dictionary.
class CCDictElement
{
public:
    CCDictElement(const char* pszKey, CCObject* pObject);
    CCDictElement(int iKey, CCObject* pObject);

    const char* getStrKey() const;
    int getIntKey() const;
    CCObject* getObject() const { return m_pValueObject; }

    // The stored form of a string key: its last MAX_KEY_LEN characters.
    static const char* storedKey(const char* pszKey);

    char m_szKey[MAX_KEY_LEN + 1];
    int m_nIntKey;
    CCObject* m_pValueObject;
    UT_hash_handle hh;
};

NS_CC_END

#endif
