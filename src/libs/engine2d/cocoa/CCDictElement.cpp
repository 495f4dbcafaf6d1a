/*
 * Builds and reads one dictionary entry. An empty m_szKey marks an integer key, which is why
 * string keys must not be empty and how each getter asserts that it suits the entry.
 */
#include "cocoa/CCDictElement.h"

#include <cstring>

#include "ccMacros.h"

NS_CC_BEGIN

CCDictElement::CCDictElement(const char* pszKey, CCObject* pObject)
    : m_nIntKey(0)
    , m_pValueObject(pObject)
    , hh()
{
    CCAssert(pszKey && pszKey[0] != '\0', "Invalid key value.");
    // This fits with its terminator: storedKey returns at most 256 characters and the buffer holds
    // 257.
    std::strcpy(m_szKey, storedKey(pszKey));
}

CCDictElement::CCDictElement(int iKey, CCObject* pObject)
    : m_szKey()
    , m_nIntKey(iKey)
    , m_pValueObject(pObject)
    , hh()
{
}

const char* CCDictElement::storedKey(const char* pszKey)
{
    const size_t len = std::strlen(pszKey);
    // A 300-character key is returned from offset 44 on; the result points into the caller's
    // string.
    return len > static_cast<size_t>(MAX_KEY_LEN) ? pszKey + (len - MAX_KEY_LEN) : pszKey;
}

const char* CCDictElement::getStrKey() const
{
    CCAssert(m_szKey[0] != '\0', "Should not call this function for integer dictionary");
    return m_szKey;
}

int CCDictElement::getIntKey() const
{
    CCAssert(m_szKey[0] == '\0', "Should not call this function for string dictionary");
    return m_nIntKey;
}

NS_CC_END
