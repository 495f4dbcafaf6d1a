#ifndef ENGINE2D_COCOA_CCSTRING_H
#define ENGINE2D_COCOA_CCSTRING_H

#include <cstdarg>
#include <string>

#include "cocoa/CCObject.h"

NS_CC_BEGIN

// Reference-counted text with numeric and boolean readings.
class CCString : public CCObject
{
public:
    CCString();
    explicit CCString(const char* str);
    explicit CCString(const std::string& str);
    ~CCString() override;

    static CCString* create(const std::string& str);
    // The text ends at the first zero byte of the data; null for null data.
    static CCString* createWithData(const unsigned char* pData, unsigned long nLen);
    static CCString* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

    bool initWithFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    bool initWithFormatAndValist(const char* format, va_list ap) __attribute__((format(printf, 2, 0)));

    const char* getCString() const;
    unsigned int length() const;
    int compare(const char* pStr) const;

    int intValue() const;
    unsigned int uintValue() const;
    float floatValue() const;
    double doubleValue() const;
    // False only for "", "0" and "false".
    bool boolValue() const;

    bool isEqual(const CCObject* pObject) override;
    CCObject* copyWithZone(CCZone* pZone) override;
    void acceptVisitor(CCDataVisitor& visitor) override;

    std::string m_sText;
};

NS_CC_END

#endif
