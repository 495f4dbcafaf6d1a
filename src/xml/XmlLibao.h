#ifndef GAME_XML_XMLLIBAO_H
#define GAME_XML_XMLLIBAO_H

#include <map>
#include <vector>

// One item of a gift bag: an item type (an id or a resource code) and its count.
struct st_libao_item
{
    int type;
    int num;
};

// A gift bag type and its items in file order.
struct st_libao
{
    int type;
    std::vector<st_libao_item> items;
};

// "res/xml/gifts.xml": the content of each gift bag type. A repeated type keeps the first
// bag.
class XmlLibao
{
public:
    static XmlLibao* getInstance();

    void loadXml();
    void clear();

    // The bag of the type, or null.
    const st_libao* getLibaoByType(int type) const;

private:
    std::map<int, st_libao> m_bags;
};

#endif
