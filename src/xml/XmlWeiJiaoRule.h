#ifndef GAME_XML_XMLWEIJIAORULE_H
#define GAME_XML_XMLWEIJIAORULE_H

#include <map>

// What a place in a siege reward rule earns.
struct RuleReward
{
    int coin;
    int yuanbao;
};

// "res/xml/weijiao_rule.xml": per rule type (the tab of the siege reward list) and place,
// the coins and ingots earned. A later rule of the same type replaces the whole rule;
// within a rule the last entry of a place wins.
class XmlWeiJiaoRule
{
public:
    // The file's rule "type" number.
    typedef int RuleType;

    static XmlWeiJiaoRule* getInstance();

    void loadXml();
    void clear();

    // {0, 0} when the rule or the place is missing.
    RuleReward getReward(RuleType type, int rank) const;

private:
    std::map<int, std::map<int, RuleReward>> m_rules;
};

#endif
