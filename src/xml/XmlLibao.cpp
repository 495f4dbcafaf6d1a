/*
 * Reads gift bags with their nested items into a map by bag type. Since an existing type is not
 * replaced, a second load changes nothing for known bags unless clear runs first.
 */
#include "xml/XmlLibao.h"

#include <utility>

#include "xml/XmlTableFile.h"

XmlLibao* XmlLibao::getInstance()
{
    static XmlLibao instance;
    return &instance;
}

void XmlLibao::loadXml()
{
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    const tinyxml2::XMLElement* root = XmlTableFile::Open("gifts.xml", document);
    if (!root)
    {
        return;
    }
    for (const tinyxml2::XMLElement* entry = root->FirstChildElement(); entry; entry = entry->NextSiblingElement())
    {
        const int type = XmlTableFile::IntOf(entry, "type");
        // A bag without items is still stored, so its lookup gives an empty list and not null.
        st_libao bag{type, {}};
        for (const tinyxml2::XMLElement* item = entry->FirstChildElement(); item; item = item->NextSiblingElement())
        {
            bag.items.push_back(st_libao_item{XmlTableFile::IntOf(item, "type"), XmlTableFile::IntOf(item, "num")});
        }
        // Moving hands over the item list without copying it.
        m_bags.emplace(type, std::move(bag));
    }
}

void XmlLibao::clear()
{
    m_bags.clear();
}

const st_libao* XmlLibao::getLibaoByType(int type) const
{
    const auto found = m_bags.find(type);
    return found == m_bags.end() ? nullptr : &found->second;
}
