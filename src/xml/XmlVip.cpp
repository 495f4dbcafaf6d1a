/*
 * Fills a map from level to money with the child elements of vip.xml and answers lookups from it;
 * loading adds to what is there until clear() empties it.
 */
#include "xml/XmlVip.h"

#include "xml/XmlTableFile.h"

XmlVip* XmlVip::getInstance()
{
    static XmlVip instance;
    return &instance;
}

void XmlVip::loadXml()
{
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    const tinyxml2::XMLElement* root = XmlTableFile::Open("vip.xml", document);
    if (!root)
    {
        return;
    }
    for (const tinyxml2::XMLElement* entry = root->FirstChildElement(); entry; entry = entry->NextSiblingElement())
    {
        // An entry without a readable level lands under key 0.
        m_money[XmlTableFile::IntOf(entry, "level")] = XmlTableFile::IntOf(entry, "money");
    }
}

void XmlVip::clear()
{
    m_money.clear();
}

int XmlVip::getMoneyByLevel(int level) const
{
    const auto found = m_money.find(level);
    return found == m_money.end() ? 0 : found->second;
}
