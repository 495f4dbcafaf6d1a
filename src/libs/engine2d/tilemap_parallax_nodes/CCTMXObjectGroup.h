#ifndef ENGINE2D_TILEMAP_PARALLAX_NODES_CCTMXOBJECTGROUP_H
#define ENGINE2D_TILEMAP_PARALLAX_NODES_CCTMXOBJECTGROUP_H

#include <string>

#include "cocoa/CCGeometry.h"
#include "cocoa/CCObject.h"

NS_CC_BEGIN

class CCArray;
class CCDictionary;
class CCString;

// A named group of map objects, each a dictionary of texts, with the group's properties.
class CCTMXObjectGroup : public CCObject
{
public:
    CCTMXObjectGroup();
    ~CCTMXObjectGroup() override;

    virtual const CCPoint& getPositionOffset();
    virtual void setPositionOffset(const CCPoint& offset);
    virtual CCDictionary* getProperties();
    virtual void setProperties(CCDictionary* properties);
    virtual CCArray* getObjects();
    virtual void setObjects(CCArray* objects);

    const char* getGroupName() { return m_sGroupName.c_str(); }
    void setGroupName(const char* groupName) { m_sGroupName = groupName; }

    // The first object whose "name" is this text, or null.
    CCDictionary* objectNamed(const char* objectName);
    CCString* propertyNamed(const char* propertyName);

private:
    CCPoint m_tPositionOffset;
    CCDictionary* m_pProperties;
    CCArray* m_pObjects;
    std::string m_sGroupName;
};

NS_CC_END

#endif
