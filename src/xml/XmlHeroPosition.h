#ifndef GAME_XML_XMLHEROPOSITION_H
#define GAME_XML_XMLHEROPOSITION_H

#include <map>

// Where the hero panels place a hero's big picture.
struct st_hero_position
{
    int type;
    int x;
    int y;
};

// "res/xml/hero_position.xml": picture offsets by hero id. A repeated id keeps the last
// entry.
class XmlHeroPosition
{
public:
    static XmlHeroPosition* getInstance();

    void loadXml();
    void clear();

    // The entry of the hero id, or null.
    const st_hero_position* getHeroPositionByType(int type) const;

private:
    std::map<int, st_hero_position> m_positions;
};

#endif
