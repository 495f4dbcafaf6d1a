/*
 * Reads experience amounts into a map by level and returns them by value, so a result stays usable
 * after clear.
 */
#include "xml/XmlSkillBook.h"

#include "xml/XmlTableFile.h"

XmlSkillBook* XmlSkillBook::getInstance()
{
    static XmlSkillBook instance;
    return &instance;
}

void XmlSkillBook::loadXml()
{
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    const tinyxml2::XMLElement* root = XmlTableFile::Open("skill_book.xml", document);
    if (!root)
    {
        return;
    }
    for (const tinyxml2::XMLElement* entry = root->FirstChildElement(); entry; entry = entry->NextSiblingElement())
    {
        m_exp[XmlTableFile::IntOf(entry, "level")] = XmlTableFile::IntOf(entry, "exp");
    }
}

void XmlSkillBook::clear()
{
    m_exp.clear();
}

int XmlSkillBook::getExpByLevel(int level) const
{
    const auto found = m_exp.find(level);
    // A missing level and a stored 0 look the same to the caller.
    return found == m_exp.end() ? 0 : found->second;
}
