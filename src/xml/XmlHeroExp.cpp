/*
 * Reads hero experience rows into a map by level and answers lookups from it. Loading adds to what
 * is already held, so a full reload needs clear first; before a load, lookups give null.
 */
#include "xml/XmlHeroExp.h"

#include "xml/XmlTableFile.h"

XmlHeroExp* XmlHeroExp::getInstance()
{
    static XmlHeroExp instance;
    return &instance;
}

void XmlHeroExp::loadXml()
{
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    const tinyxml2::XMLElement* root = XmlTableFile::Open("hero_exp.xml", document);
    if (!root)
    {
        return;
    }
    for (const tinyxml2::XMLElement* entry = root->FirstChildElement(); entry; entry = entry->NextSiblingElement())
    {
        const int level = XmlTableFile::IntOf(entry, "level");
        m_levels[level] =
            st_hero_exp{level, XmlTableFile::IntOf(entry, "exp"), XmlTableFile::IntOf(entry, "to_next_level")};
    }
}

void XmlHeroExp::clear()
{
    m_levels.clear();
}

const st_hero_exp* XmlHeroExp::getExpInfoByLevel(int level) const
{
    const auto found = m_levels.find(level);
    // Points into the map, so the pointer must not be used after clear.
    return found == m_levels.end() ? nullptr : &found->second;
}
