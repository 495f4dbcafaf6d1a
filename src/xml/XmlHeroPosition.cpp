/*
 * Reads picture offsets into a map by hero id and answers lookups from it. Loading overwrites
 * matching ids but keeps the others, so rows dropped from the file vanish only after clear.
 */
#include "xml/XmlHeroPosition.h"

#include "xml/XmlTableFile.h"

XmlHeroPosition* XmlHeroPosition::getInstance()
{
    static XmlHeroPosition instance;
    return &instance;
}

void XmlHeroPosition::loadXml()
{
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    const tinyxml2::XMLElement* root = XmlTableFile::Open("hero_position.xml", document);
    if (!root)
    {
        return;
    }
    for (const tinyxml2::XMLElement* entry = root->FirstChildElement(); entry; entry = entry->NextSiblingElement())
    {
        const int type = XmlTableFile::IntOf(entry, "type");
        m_positions[type] = st_hero_position{type, XmlTableFile::IntOf(entry, "x"), XmlTableFile::IntOf(entry, "y")};
    }
}

void XmlHeroPosition::clear()
{
    m_positions.clear();
}

const st_hero_position* XmlHeroPosition::getHeroPositionByType(int type) const
{
    const auto found = m_positions.find(type);
    // Null lets a caller tell a missing row from an offset of 0, 0.
    return found == m_positions.end() ? nullptr : &found->second;
}
