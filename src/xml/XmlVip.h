#ifndef GAME_XML_XMLVIP_H
#define GAME_XML_XMLVIP_H

#include <map>

// "res/xml/vip.xml": the total recharge each VIP level needs. A repeated level keeps the
// last entry.
class XmlVip
{
public:
    static XmlVip* getInstance();

    void loadXml();
    void clear();

    // 0 when the level is missing.
    int getMoneyByLevel(int level) const;

private:
    std::map<int, int> m_money;
};

#endif
