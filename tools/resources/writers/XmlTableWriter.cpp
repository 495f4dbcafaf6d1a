/*
 * Gathers entries and their children in memory, then prints them as an indented XML document.
 * Attribute values are escaped on the way out, while element and attribute names are written as
 * given. Attributes keep the order in which the caller listed them.
 */
#include "XmlTableWriter.h"

#include <stdexcept>

namespace resgen {

namespace {

const char* const kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
const char* const kIndent = "    ";

} // namespace

XmlTableWriter::XmlTableWriter(const std::string& rootName)
    : m_rootName(rootName)
{
}

XmlTableWriter& XmlTableWriter::entry(const std::string& name, const Attributes& attributes)
{
    m_entries.push_back(Element{name, attributes, {}});
    return *this;
}

XmlTableWriter& XmlTableWriter::child(const std::string& name, const Attributes& attributes)
{
    if (m_entries.empty())
    {
        throw std::logic_error("a child element needs an entry to go under");
    }
    // Goes under the latest top-level entry, so repeated calls make siblings, never grandchildren.
    m_entries.back().children.push_back(Element{name, attributes, {}});
    return *this;
}

std::string XmlTableWriter::bytes() const
{
    std::string out = kDeclaration;
    out += "<" + m_rootName + ">\n";
    for (const Element& element : m_entries)
    {
        writeElement(element, kIndent, out);
    }
    out += "</" + m_rootName + ">\n";
    return out;
}

// The apostrophe needs no escape because attribute values are written in double quotes.
// PlistWriter uses this for element text too.
std::string XmlTableWriter::escape(const std::string& text)
{
    std::string out;
    for (char c : text)
    {
        switch (c)
        {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out.push_back(c); break;
        }
    }
    return out;
}

void XmlTableWriter::writeElement(const Element& element, const std::string& indent, std::string& out)
{
    out += indent + "<" + element.name;
    for (const auto& attribute : element.attributes)
    {
        out += " " + attribute.first + "=\"" + escape(attribute.second) + "\"";
    }
    // An element without children closes itself, so the end tag at the bottom is only for nested
    // ones.
    if (element.children.empty())
    {
        out += "/>\n";
        return;
    }
    out += ">\n";
    for (const Element& child : element.children)
    {
        writeElement(child, indent + kIndent, out);
    }
    out += indent + "</" + element.name + ">\n";
}

} // namespace resgen
