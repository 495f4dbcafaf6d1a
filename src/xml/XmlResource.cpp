/*
 * Reads image names into a map by type and answers lookups from it. Known types keep their first
 * entry even across loads, so changed names take effect only after clear and a new load.
 */
#include "xml/XmlResource.h"

#include "xml/XmlTableFile.h"

XmlResource* XmlResource::getInstance()
{
    static XmlResource instance;
    return &instance;
}

void XmlResource::loadXml()
{
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    const tinyxml2::XMLElement* root = XmlTableFile::Open("res.xml", document);
    if (!root)
    {
        return;
    }
    for (const tinyxml2::XMLElement* entry = root->FirstChildElement(); entry; entry = entry->NextSiblingElement())
    {
        const int type = XmlTableFile::IntOf(entry, "type");
        m_resources.emplace(type, st_resource{type, XmlTableFile::TextOf(entry, "img_s"),
                                              XmlTableFile::TextOf(entry, "img_l")});
    }
}

void XmlResource::clear()
{
    m_resources.clear();
}

const st_resource* XmlResource::getResByType(int type) const
{
    const auto found = m_resources.find(type);
    // The pointer and the strings behind it last until clear.
    return found == m_resources.end() ? nullptr : &found->second;
}
