#ifndef TOOLS_RESOURCES_WRITERS_XMLTABLEWRITER_H
#define TOOLS_RESOURCES_WRITERS_XMLTABLEWRITER_H

#include <string>
#include <utility>
#include <vector>

namespace resgen {

// Writes the XML design tables: a root element whose children are the entries, each
// entry's values in attributes, and for the nested tables (siege rules, gift bags) one
// more level of child elements under an entry.
class XmlTableWriter
{
public:
    typedef std::vector<std::pair<std::string, std::string>> Attributes;

    explicit XmlTableWriter(const std::string& rootName);

    XmlTableWriter& entry(const std::string& name, const Attributes& attributes);
    // A child of the entry added last.
    XmlTableWriter& child(const std::string& name, const Attributes& attributes);

    std::string bytes() const;

    static std::string escape(const std::string& text);

private:
    struct Element
    {
        std::string name;
        Attributes attributes;
        std::vector<Element> children;
    };

    static void writeElement(const Element& element, const std::string& indent, std::string& out);

    std::string m_rootName;
    std::vector<Element> m_entries;
};

} // namespace resgen

#endif
