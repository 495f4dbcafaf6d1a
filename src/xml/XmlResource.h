#ifndef GAME_XML_XMLRESOURCE_H
#define GAME_XML_XMLRESOURCE_H

#include <map>
#include <string>

// The image names of an item or hero id.
struct st_resource
{
    int type;
    // The small image (icons, heads) and the big one; held whole.
    std::string img_s;
    std::string img_l;
};

// "res/xml/res.xml": the images of every item and hero id. A repeated type keeps the
// first entry.
class XmlResource
{
public:
    static XmlResource* getInstance();

    void loadXml();
    void clear();

    // The entry of the type, or null.
    const st_resource* getResByType(int type) const;

private:
    std::map<int, st_resource> m_resources;
};

#endif
