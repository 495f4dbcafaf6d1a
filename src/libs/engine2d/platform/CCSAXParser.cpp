/*
 * Offers SAX-style callbacks on top of tinyxml2, which builds the whole document first. parse
 * loads the tree, then a visitor walks it in document order and passes each element start, element
 * end and text through the parser's static functions to the delegator. Malformed XML is therefore
 * reported before any callback has run. setDelegator must be called before parse, since the
 * callbacks go straight through that pointer.
 */
#include "platform/CCSAXParser.h"

#include <cstring>
#include <memory>
#include <vector>

#include <tinyxml2.h>

#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"

NS_CC_BEGIN

namespace {

// Walks a parsed document and reports each element and text to the parser.
class XmlSaxHander : public tinyxml2::XMLVisitor
{
public:
    XmlSaxHander() : m_ccsaxParserImp(nullptr) {}
    ~XmlSaxHander() override {}

    void setCCSAXParserImp(CCSAXParser* parser) { m_ccsaxParserImp = parser; }

    bool VisitEnter(const tinyxml2::XMLElement& element, const tinyxml2::XMLAttribute* firstAttribute) override
    {
        std::vector<const char*> attributes;
        for (const tinyxml2::XMLAttribute* attribute = firstAttribute; attribute; attribute = attribute->Next())
        {
            attributes.push_back(attribute->Name());
            attributes.push_back(attribute->Value());
        }
        // Names and values alternate and a null ends the list: x="1" y="2" becomes x, 1, y, 2,
        // null. The array lives only for this call, so a delegator must copy what it wants to
        // keep.
        attributes.push_back(nullptr);
        CCSAXParser::startElement(m_ccsaxParserImp, element.Value(), attributes.data());
        // Returning false would make tinyxml2 skip the element's children.
        return true;
    }

    bool VisitExit(const tinyxml2::XMLElement& element) override
    {
        CCSAXParser::endElement(m_ccsaxParserImp, element.Value());
        return true;
    }

    bool Visit(const tinyxml2::XMLText& text) override
    {
        // The length is in bytes, so a UTF-8 character may count for more than one.
        CCSAXParser::textHandler(m_ccsaxParserImp, text.Value(), static_cast<int>(std::strlen(text.Value())));
        return true;
    }

    bool Visit(const tinyxml2::XMLUnknown&) override { return true; }

private:
    CCSAXParser* m_ccsaxParserImp;
};

} // namespace

CCSAXParser::CCSAXParser()
    : m_pDelegator(nullptr)
{
}

CCSAXParser::~CCSAXParser()
{
}

bool CCSAXParser::init(const char* /*pszEncoding*/)
{
    return true;
}

bool CCSAXParser::parse(const char* pXMLData, unsigned int uDataLength)
{
    // The first argument turns entities such as &amp; into their characters; the second keeps
    // spaces and line breaks inside text.
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document.Parse(pXMLData, uDataLength) != tinyxml2::XML_SUCCESS)
    {
        CCLog("engine2d: CCSAXParser: malformed XML: %s", document.ErrorStr());
        return false;
    }
    XmlSaxHander handler;
    handler.setCCSAXParserImp(this);
    return document.Accept(&handler);
}

bool CCSAXParser::parse(const char* pszFile)
{
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> data(CCFileUtils::sharedFileUtils()->getFileData(pszFile, "rt", &size));
    if (!data || size == 0)
    {
        return false;
    }
    return parse(reinterpret_cast<const char*>(data.get()), static_cast<unsigned int>(size));
}

void CCSAXParser::setDelegator(CCSAXDelegator* pDelegator)
{
    // The pointer is only borrowed: the destructor doesn't delete it, so the delegator must
    // outlive the parsing.
    m_pDelegator = pDelegator;
}

void CCSAXParser::startElement(void* ctx, const char* name, const char** atts)
{
    static_cast<CCSAXParser*>(ctx)->m_pDelegator->startElement(ctx, name, atts);
}

void CCSAXParser::endElement(void* ctx, const char* name)
{
    static_cast<CCSAXParser*>(ctx)->m_pDelegator->endElement(ctx, name);
}

void CCSAXParser::textHandler(void* ctx, const char* name, int len)
{
    static_cast<CCSAXParser*>(ctx)->m_pDelegator->textHandler(ctx, name, len);
}

NS_CC_END
