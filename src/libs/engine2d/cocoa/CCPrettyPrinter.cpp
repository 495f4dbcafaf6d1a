/*
 * Renders values as text, with one visit overload per value type. Scalars append their text
 * directly; containers write an opening tag, then each element through appendPrinted, then a
 * closing tag. Text accumulates across visits until clear is called.
 */
#include "cocoa/CCPrettyPrinter.h"

#include <cstdarg>
#include <cstdio>

#include "cocoa/CCArray.h"
#include "cocoa/CCBool.h"
#include "cocoa/CCDictionary.h"
#include "cocoa/CCDouble.h"
#include "cocoa/CCFloat.h"
#include "cocoa/CCInteger.h"
#include "cocoa/CCSet.h"
#include "cocoa/CCString.h"

NS_CC_BEGIN

namespace {

// Room for one label or number; labels carry the indent and a dictionary key.
const size_t kFormatBufferLen = 2 * MAX_KEY_LEN + 64;

} // namespace

CCPrettyPrinter::CCPrettyPrinter(int indentLevel)
    : m_nIndentLevel(0)
{
    setIndentLevel(indentLevel);
}

void CCPrettyPrinter::clear()
{
    m_sResult.clear();
}

std::string CCPrettyPrinter::getResult()
{
    return m_sResult;
}

void CCPrettyPrinter::setIndentLevel(int indentLevel)
{
    m_nIndentLevel = indentLevel;
    // A level of zero or below gives an empty indent; a negative count converted to size_t would
    // be huge.
    m_sIndent.assign(indentLevel > 0 ? static_cast<size_t>(indentLevel) : 0, '\t');
}

void CCPrettyPrinter::appendFormat(const char* format, ...)
{
    char buf[kFormatBufferLen];
    va_list ap;
    va_start(ap, format);
    // vsnprintf stops at the buffer's size and still terminates the text, so an overlong label
    // loses its tail.
    std::vsnprintf(buf, sizeof(buf), format, ap);
    va_end(ap);
    m_sResult += buf;
}

void CCPrettyPrinter::appendOpening(const char* tag)
{
    m_sResult += "\n" + m_sIndent + tag + "\n";
    // Raised after the tag is written, so the contents sit one tab deeper than the tag.
    setIndentLevel(m_nIndentLevel + 1);
}

void CCPrettyPrinter::appendClosing(const char* tag)
{
    // Lowered before the tag is written, so it lines up with its opening tag.
    setIndentLevel(m_nIndentLevel - 1);
    m_sResult += "\n" + m_sIndent + tag;
}

void CCPrettyPrinter::appendPrinted(CCObject* p)
{
    // A separate printer starts at this level, so an array inside a top-level array gets one tab
    // before its tags and two before its elements.
    CCPrettyPrinter nested(m_nIndentLevel);
    p->acceptVisitor(nested);
    m_sResult += nested.getResult();
}

void CCPrettyPrinter::visitObject(const CCObject* p)
{
    appendFormat("%p", static_cast<const void*>(p));
}

void CCPrettyPrinter::visit(const CCBool* p)
{
    appendFormat("%s", p->getValue() ? "true" : "false");
}

void CCPrettyPrinter::visit(const CCInteger* p)
{
    appendFormat("%d", p->getValue());
}

void CCPrettyPrinter::visit(const CCFloat* p)
{
    appendFormat("%f", p->getValue());
}

void CCPrettyPrinter::visit(const CCDouble* p)
{
    appendFormat("%lf", p->getValue());
}

void CCPrettyPrinter::visit(const CCString* p)
{
    // Bypasses appendFormat, whose fixed buffer would cut long text.
    m_sResult += p->m_sText;
}

void CCPrettyPrinter::visit(const CCArray* p)
{
    appendOpening("<array>");
    for (unsigned int i = 0; i < p->data->num; ++i)
    {
        // The opening tag already ended its line, so the first element needs no newline of its
        // own.
        if (i > 0)
        {
            m_sResult += "\n";
        }
        appendFormat("%s%02d: ", m_sIndent.c_str(), static_cast<int>(i));
        appendPrinted(p->data->arr[i]);
    }
    appendClosing("</array>");
}

void CCPrettyPrinter::visit(const CCDictionary* p)
{
    appendOpening("<dict>");
    // The dictionary's key type decides which key getter applies to its elements.
    const bool intKeys = p->m_eDictType == CCDictionary::kCCDictInt;
    for (CCDictElement* pElement = p->m_pElementTable; pElement;
         pElement = static_cast<CCDictElement*>(pElement->hh.next))
    {
        if (pElement != p->m_pElementTable)
        {
            m_sResult += "\n";
        }
        if (intKeys)
        {
            appendFormat("%s%d: ", m_sIndent.c_str(), pElement->getIntKey());
        }
        else
        {
            appendFormat("%s%s: ", m_sIndent.c_str(), pElement->getStrKey());
        }
        appendPrinted(pElement->getObject());
    }
    appendClosing("</dict>");
}

void CCPrettyPrinter::visit(const CCSet* p)
{
    // CCSet's begin and end are not const, so the const is cast away to iterate; the set itself is
    // not modified.
    CCSet* pSet = const_cast<CCSet*>(p);
    appendOpening("<set>");
    for (CCSetIterator it = pSet->begin(); it != pSet->end(); ++it)
    {
        if (it != pSet->begin())
        {
            m_sResult += "\n";
        }
        m_sResult += m_sIndent;
        appendPrinted(*it);
    }
    appendClosing("</set>");
    m_sResult += "\n";
}

NS_CC_END
