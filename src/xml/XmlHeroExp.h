#ifndef GAME_XML_XMLHEROEXP_H
#define GAME_XML_XMLHEROEXP_H

#include <map>

// A hero level: the cumulative experience it starts at and the experience to the next.
struct st_hero_exp
{
    int level;
    int exp;
    int to_next_level;
};

// "res/xml/hero_exp.xml": hero experience by level. A repeated level keeps the last entry.
class XmlHeroExp
{
public:
    static XmlHeroExp* getInstance();

    void loadXml();
    void clear();

    // The entry of the level, or null.
    const st_hero_exp* getExpInfoByLevel(int level) const;

private:
    std::map<int, st_hero_exp> m_levels;
};

#endif
