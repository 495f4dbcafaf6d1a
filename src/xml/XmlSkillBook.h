#ifndef GAME_XML_XMLSKILLBOOK_H
#define GAME_XML_XMLSKILLBOOK_H

#include <map>

// "res/xml/skill_book.xml": the experience each line-up hero gets after a won fight that
// is not a campaign stage, by player level. A repeated level keeps the last entry.
class XmlSkillBook
{
public:
    static XmlSkillBook* getInstance();

    void loadXml();
    void clear();

    // 0 when the level is missing.
    int getExpByLevel(int level) const;

private:
    std::map<int, int> m_exp;
};

#endif
