/*
 * Reads weijiao_rule.xml into nested maps, type first and rank second, and answers reward lookups
 * from them. Loading again without clear() keeps the types that the file no longer names.
 */
#include "xml/XmlWeiJiaoRule.h"

#include <utility>

#include "xml/XmlTableFile.h"

XmlWeiJiaoRule* XmlWeiJiaoRule::getInstance()
{
    static XmlWeiJiaoRule instance;
    return &instance;
}

void XmlWeiJiaoRule::loadXml()
{
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    const tinyxml2::XMLElement* root = XmlTableFile::Open("weijiao_rule.xml", document);
    if (!root)
    {
        return;
    }
    for (const tinyxml2::XMLElement* rule = root->FirstChildElement(); rule; rule = rule->NextSiblingElement())
    {
        // Built afresh for each rule and moved in whole, so no rank of an earlier rule with the
        // same type survives.
        std::map<int, RuleReward> ranks;
        for (const tinyxml2::XMLElement* place = rule->FirstChildElement(); place; place = place->NextSiblingElement())
        {
            ranks[XmlTableFile::IntOf(place, "rank")] =
                RuleReward{XmlTableFile::IntOf(place, "coin"), XmlTableFile::IntOf(place, "yuanbao")};
        }
        m_rules[XmlTableFile::IntOf(rule, "type")] = std::move(ranks);
    }
}

void XmlWeiJiaoRule::clear()
{
    m_rules.clear();
}

RuleReward XmlWeiJiaoRule::getReward(RuleType type, int rank) const
{
    const auto rule = m_rules.find(type);
    if (rule == m_rules.end())
    {
        return RuleReward{0, 0};
    }
    // A known type with an unknown rank gives the same zero reward as an unknown type.
    const auto place = rule->second.find(rank);
    return place == rule->second.end() ? RuleReward{0, 0} : place->second;
}
