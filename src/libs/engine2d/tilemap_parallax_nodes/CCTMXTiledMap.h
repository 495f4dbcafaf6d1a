/*
 * Declares the map node, which is made from a TMX file or from XML text and then answers lookups
 * by name or GID. One of the init methods, or a create method that calls it, has to succeed before
 * properties are looked up, because the constructor leaves the containers null.
 */
#ifndef ENGINE2D_TILEMAP_PARALLAX_NODES_CCTMXTILEDMAP_H
#define ENGINE2D_TILEMAP_PARALLAX_NODES_CCTMXTILEDMAP_H

#include "base_nodes/CCNode.h"
#include "tilemap_parallax_nodes/CCTMXDefinitions.h"

NS_CC_BEGIN

class CCArray;
class CCDictionary;
class CCString;
class CCTMXLayer;
class CCTMXLayerInfo;
class CCTMXMapInfo;
class CCTMXObjectGroup;
class CCTMXTilesetInfo;

// Shows a TMX map: one tile layer child per visible layer, in file order.
class CCTMXTiledMap : public CCNode
{
public:
    CCTMXTiledMap();
    ~CCTMXTiledMap() override;

    static CCTMXTiledMap* create(const char* tmxFile);
    // The resource path is the directory the text's tileset and image paths resolve against.
    static CCTMXTiledMap* createWithXML(const char* tmxString, const char* resourcePath);
    bool initWithTMXFile(const char* tmxFile);
    bool initWithXML(const char* tmxString, const char* resourcePath);

    // Null when no child has this name, which includes layers that were hidden or could not be
    // drawn.
    CCTMXLayer* layerNamed(const char* layerName);
    CCTMXObjectGroup* objectGroupNamed(const char* groupName);
    CCString* propertyNamed(const char* propertyName);
    CCDictionary* propertiesForGID(int gid);

    virtual const CCSize& getMapSize() { return m_tMapSize; }
    // The setters for map size, tile size and orientation only replace the stored value; layers
    // already built are not laid out again.
    virtual void setMapSize(const CCSize& size) { m_tMapSize = size; }
    virtual const CCSize& getTileSize() { return m_tTileSize; }
    virtual void setTileSize(const CCSize& size) { m_tTileSize = size; }
    virtual int getMapOrientation() { return m_nMapOrientation; }
    virtual void setMapOrientation(int orientation) { m_nMapOrientation = orientation; }
    virtual CCArray* getObjectGroups() { return m_pObjectGroups; }
    virtual void setObjectGroups(CCArray* groups);
    virtual CCDictionary* getProperties() { return m_pProperties; }
    virtual void setProperties(CCDictionary* properties);

private:
    // Has to pass before buildWithMapInfo runs; it also reports the fault when it does not.
    bool hasTilesets(CCTMXMapInfo* mapInfo);
    void buildWithMapInfo(CCTMXMapInfo* mapInfo);
    CCTMXLayer* parseLayer(CCTMXLayerInfo* layerInfo, CCTMXMapInfo* mapInfo);
    CCTMXTilesetInfo* tilesetForLayer(CCTMXLayerInfo* layerInfo, CCTMXMapInfo* mapInfo);
    void setTileProperties(CCDictionary* tileProperties);

    CCSize m_tMapSize;
    CCSize m_tTileSize;
    int m_nMapOrientation;
    // These three containers are null until a build, retained by their setters and released in the
    // destructor.
    CCArray* m_pObjectGroups;
    CCDictionary* m_pProperties;
    CCDictionary* m_pTileProperties;
};

NS_CC_END

#endif
