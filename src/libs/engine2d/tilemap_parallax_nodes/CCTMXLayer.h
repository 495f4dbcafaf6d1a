/*
 * Declares a sprite batch node that shows a grid of tile GIDs and lets callers read, change or
 * remove a tile by its cell coordinate. The tileset, layer and map descriptions come in through
 * create or initWithTilesetInfo, and setupTiles builds quads from them afterwards. The inline
 * setters for the sizes, the tile array and the orientation write one field and do nothing else,
 * so they do not rebuild quads that already exist. The inline getters hand out the layer's own
 * state by reference or pointer where it is not a plain number.
 */
#ifndef ENGINE2D_TILEMAP_PARALLAX_NODES_CCTMXLAYER_H
#define ENGINE2D_TILEMAP_PARALLAX_NODES_CCTMXLAYER_H

#include <string>

#include "sprite_nodes/CCSpriteBatchNode.h"
#include "support/data_support/ccCArray.h"
#include "tilemap_parallax_nodes/CCTMXDefinitions.h"

NS_CC_BEGIN

class CCDictionary;
// Forward declarations are enough for these types because the header uses them only through
// pointers.
class CCSprite;
class CCString;
class CCTMXLayerInfo;
class CCTMXMapInfo;
class CCTMXTilesetInfo;

// One tile layer drawn from one tileset: a quad per non-empty cell in cell order, with a
// sprite made only for the cells a caller asks for.
class CCTMXLayer : public CCSpriteBatchNode
{
public:
    CCTMXLayer();
    ~CCTMXLayer() override;

    static CCTMXLayer* create(CCTMXTilesetInfo* tilesetInfo, CCTMXLayerInfo* layerInfo, CCTMXMapInfo* mapInfo);
    bool initWithTilesetInfo(CCTMXTilesetInfo* tilesetInfo, CCTMXLayerInfo* layerInfo, CCTMXMapInfo* mapInfo);

    void releaseMap();
    // Builds the quads; needs the tileset and texture the layer was created with.
    void setupTiles();

    CCSprite* tileAt(const CCPoint& tileCoordinate);
    unsigned int tileGIDAt(const CCPoint& tileCoordinate);
    unsigned int tileGIDAt(const CCPoint& tileCoordinate, ccTMXTileFlags_* flags);
    void setTileGID(unsigned int gid, const CCPoint& tileCoordinate);
    void setTileGID(unsigned int gid, const CCPoint& tileCoordinate, ccTMXTileFlags_ flags);
    void removeTileAt(const CCPoint& tileCoordinate);
    CCPoint positionAt(const CCPoint& tileCoordinate);
    CCString* propertyNamed(const char* propertyName);

    using CCSpriteBatchNode::addChild;
    // Declaring this overload alone would hide the base class overloads with fewer arguments; the
    // using declaration keeps them callable on a layer.
    void addChild(CCNode* child, int zOrder, int tag) override;
    void removeChild(CCNode* child, bool cleanup) override;

    // The reference follows the member, so a later setLayerSize changes what its holder sees.
    virtual const CCSize& getLayerSize() { return m_tLayerSize; }
    virtual void setLayerSize(const CCSize& size) { m_tLayerSize = size; }
    virtual const CCSize& getMapTileSize() { return m_tMapTileSize; }
    virtual void setMapTileSize(const CCSize& size) { m_tMapTileSize = size; }
    virtual unsigned int* getTiles() { return m_pTiles; }
    // Stores the pointer itself: the cells are not copied and the array held before is not freed
    // here, so settle who owns both before the call.
    virtual void setTiles(unsigned int* tiles) { m_pTiles = tiles; }
    virtual CCTMXTilesetInfo* getTileSet() { return m_pTileSet; }
    virtual void setTileSet(CCTMXTilesetInfo* tileSet);
    virtual unsigned int getLayerOrientation() { return m_uLayerOrientation; }
    virtual void setLayerOrientation(unsigned int orientation) { m_uLayerOrientation = orientation; }
    virtual CCDictionary* getProperties() { return m_pProperties; }
    virtual void setProperties(CCDictionary* properties);

    // The pointer belongs to m_sLayerName and becomes invalid once the name is set again or the
    // layer is destroyed.
    const char* getLayerName() { return m_sLayerName.c_str(); }
    // Copies the text. layerName must not be null, since std::string cannot be assigned from a
    // null pointer.
    void setLayerName(const char* layerName) { m_sLayerName = layerName; }

private:
    CCPoint calculateLayerOffset(const CCPoint& offset);
    void parseInternalProperties();
    int vertexZForPos(const CCPoint& pos);
    unsigned int cellIndex(const CCPoint& pos);
    void checkCell(const CCPoint& pos);
    CCRect tileRectInPoints(unsigned int gid);
    bool holdsOnlyItsTilesetsGIDs();

    CCSprite* reusedTileWithRect(const CCRect& rect);
    void setupTileSprite(CCSprite* sprite, const CCPoint& pos, unsigned int gid);
    void appendTileForGID(unsigned int gid, const CCPoint& pos);
    void insertTileForGID(unsigned int gid, const CCPoint& pos);
    void updateTileForGID(unsigned int gid, const CCPoint& pos);
    unsigned int atlasIndexForExistantZ(unsigned int z);
    unsigned int atlasIndexForNewZ(int z);
    void shiftChildAtlasIndices(unsigned int from, int delta);

    CCSize m_tLayerSize;
    CCSize m_tMapTileSize;
    unsigned int* m_pTiles;
    CCTMXTilesetInfo* m_pTileSet;
    unsigned int m_uLayerOrientation;
    CCDictionary* m_pProperties;
    std::string m_sLayerName;
    unsigned char m_cOpacity;
    unsigned int m_uMinGID;
    unsigned int m_uMaxGID;
    int m_nVertexZvalue;
    bool m_bUseAutomaticVertexZ;
    CCSprite* m_pReusedTile;
    ccCArray* m_pAtlasIndexArray;
    float m_fContentScaleFactor;
};

NS_CC_END

#endif
