/*
 * Keeps text in a std::string inside a reference-counted object and converts it on request. The
 * static creators return autoreleased objects, and both variadic formatting methods end in
 * initWithFormatAndValist, which replaces the stored text. Numeric readings parse the text again
 * on each call.
 */
#include "cocoa/CCString.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "ccMacros.h"
#include "cocoa/CCDataVisitor.h"

NS_CC_BEGIN

namespace {

// Room for one formatted text, terminator included; longer output is cut.
const size_t kMaxStringLen = 100 * 1024;

} // namespace

CCString::CCString()
{
}

CCString::CCString(const char* str)
    : m_sText(str)
{
}

CCString::CCString(const std::string& str)
    : m_sText(str)
{
}

CCString::~CCString()
{
    m_sText.clear();
}

CCString* CCString::create(const std::string& str)
{
    CCString* pRet = new CCString(str);
    pRet->autorelease();
    return pRet;
}

CCString* CCString::createWithData(const unsigned char* pData, unsigned long nLen)
{
    if (pData == nullptr)
    {
        return nullptr;
    }
    // The data need not be zero-terminated, so it is copied into a buffer with one extra byte for
    // the terminator.
    char* pStr = static_cast<char*>(std::malloc(nLen + 1));
    if (pStr == nullptr)
    {
        return nullptr;
    }
    pStr[nLen] = '\0';
    if (nLen > 0)
    {
        std::memcpy(pStr, pData, nLen);
    }
    CCString* pRet = create(pStr);
    // The new object holds its own copy of the text, so the buffer can go at once.
    std::free(pStr);
    return pRet;
}

CCString* CCString::createWithFormat(const char* format, ...)
{
    CCString* pRet = create("");
    va_list ap;
    va_start(ap, format);
    pRet->initWithFormatAndValist(format, ap);
    va_end(ap);
    return pRet;
}

bool CCString::initWithFormat(const char* format, ...)
{
    // Cleared first, so a failed buffer allocation leaves empty text rather than the old value.
    m_sText.clear();
    va_list ap;
    va_start(ap, format);
    bool bRet = initWithFormatAndValist(format, ap);
    va_end(ap);
    return bRet;
}

bool CCString::initWithFormatAndValist(const char* format, va_list ap)
{
    char* pBuf = static_cast<char*>(std::malloc(kMaxStringLen));
    if (pBuf == nullptr)
    {
        return false;
    }
    // The terminator takes one of the 102400 bytes, so at most 102399 characters are kept.
    std::vsnprintf(pBuf, kMaxStringLen, format, ap);
    m_sText = pBuf;
    std::free(pBuf);
    return true;
}

const char* CCString::getCString() const
{
    return m_sText.c_str();
}

unsigned int CCString::length() const
{
    return static_cast<unsigned int>(m_sText.length());
}

int CCString::compare(const char* pStr) const
{
    // The sign of the result gives the byte order of the two texts; pStr must not be null.
    return std::strcmp(getCString(), pStr);
}

int CCString::intValue() const
{
    // atoi stops at the first character that cannot continue the number: "12px" gives 12 and "abc"
    // gives 0.
    return m_sText.empty() ? 0 : std::atoi(m_sText.c_str());
}

unsigned int CCString::uintValue() const
{
    return m_sText.empty() ? 0 : static_cast<unsigned int>(std::atoi(m_sText.c_str()));
}

float CCString::floatValue() const
{
    return m_sText.empty() ? 0.0f : static_cast<float>(std::atof(m_sText.c_str()));
}

double CCString::doubleValue() const
{
    return m_sText.empty() ? 0.0 : std::atof(m_sText.c_str());
}

bool CCString::boolValue() const
{
    // The match is exact and case-sensitive, so "False" and "0.0" both read as true.
    return !(m_sText.empty() || m_sText == "0" || m_sText == "false");
}

bool CCString::isEqual(const CCObject* pObject)
{
    // The cast yields null for a null pointer and for an object of another type, so both compare
    // unequal.
    const CCString* pStr = dynamic_cast<const CCString*>(pObject);
    return pStr != nullptr && m_sText == pStr->m_sText;
}

CCObject* CCString::copyWithZone(CCZone* pZone)
{
    CCAssert(pZone == nullptr, "CCString should not be inherited.");
    // The copy is not autoreleased; the caller owns it and must release it.
    return new CCString(getCString());
}

void CCString::acceptVisitor(CCDataVisitor& visitor)
{
    visitor.visit(this);
}

NS_CC_END
