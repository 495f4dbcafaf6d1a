#ifndef ENGINE2D_PLATFORM_CCSAXPARSER_H
#define ENGINE2D_PLATFORM_CCSAXPARSER_H

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

// Receives an XML document as start tags, end tags and text runs in document order.
// The context of every call is the reporting CCSAXParser. Attribute lists hold name,
// value, name, value, ... and end with a null entry. The strings live for the call only.
class CCSAXDelegator
{
public:
    virtual void startElement(void* ctx, const char* name, const char** atts) = 0;
    virtual void endElement(void* ctx, const char* name) = 0;
    virtual void textHandler(void* ctx, const char* s, int len) = 0;
};

// A short-lived SAX front end: parses a whole document, then reports it to the delegator,
// which must be set before parse.
class CCSAXParser
{
public:
    CCSAXParser();
    ~CCSAXParser();

    // Accepts any encoding name.
    bool init(const char* pszEncoding);

    // False, with a log line and no delegator call, when the text is not well-formed XML.
    bool parse(const char* pXMLData, unsigned int uDataLength);
    // Reads the file through the search paths; false when it is missing, empty or malformed.
    bool parse(const char* pszFile);

    void setDelegator(CCSAXDelegator* pDelegator);

    static void startElement(void* ctx, const char* name, const char** atts);
    static void endElement(void* ctx, const char* name);
    static void textHandler(void* ctx, const char* name, int len);

private:
    CCSAXDelegator* m_pDelegator;
};

NS_CC_END

#endif
