/*
 * Builds a node tree from a parsed TMX map. Both ways in, file or text, parse into a CCTMXMapInfo,
 * turn away a map without tilesets, then take over its sizes, orientation, object groups and
 * properties and add a child for each visible layer that can be drawn. Layers are afterwards found
 * by searching the children, while groups and properties are looked up in the containers retained
 * from the map info.
 */
#include "tilemap_parallax_nodes/CCTMXTiledMap.h"

#include <algorithm>
#include <cstring>

#include "ccMacros.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCDictionary.h"
#include "cocoa/CCString.h"
#include "tilemap_parallax_nodes/CCTMXLayer.h"
#include "tilemap_parallax_nodes/CCTMXLayerInfo.h"
#include "tilemap_parallax_nodes/CCTMXMapInfo.h"
#include "tilemap_parallax_nodes/CCTMXObjectGroup.h"
#include "tilemap_parallax_nodes/CCTMXTilesetInfo.h"

NS_CC_BEGIN

namespace {

const char* const kNoTileset = "TMXTiledMap: Map not found. Please check the filename.";

} // namespace

CCTMXTiledMap::CCTMXTiledMap()
    : m_tMapSize(CCSizeZero), m_tTileSize(CCSizeZero), m_nMapOrientation(CCTMXOrientationOrtho),
      m_pObjectGroups(nullptr), m_pProperties(nullptr), m_pTileProperties(nullptr)
{
}

CCTMXTiledMap::~CCTMXTiledMap()
{
    CC_SAFE_RELEASE(m_pProperties);
    CC_SAFE_RELEASE(m_pObjectGroups);
    CC_SAFE_RELEASE(m_pTileProperties);
}

// Returns an autoreleased map, which the caller must retain or add to a parent to keep, or null
// when the file gives no usable map; the half-made node is then deleted here.
CCTMXTiledMap* CCTMXTiledMap::create(const char* tmxFile)
{
    CCTMXTiledMap* map = new CCTMXTiledMap();
    if (map->initWithTMXFile(tmxFile))
    {
        map->autorelease();
        return map;
    }
    delete map;
    return nullptr;
}

CCTMXTiledMap* CCTMXTiledMap::createWithXML(const char* tmxString, const char* resourcePath)
{
    CCTMXTiledMap* map = new CCTMXTiledMap();
    if (map->initWithXML(tmxString, resourcePath))
    {
        map->autorelease();
        return map;
    }
    delete map;
    return nullptr;
}

bool CCTMXTiledMap::initWithTMXFile(const char* tmxFile)
{
    CCAssert(tmxFile && tmxFile[0] != '\0', "TMXTiledMap: tmx file should not bi NULL");
    // buildWithMapInfo only ever grows the content size, so it has to start from zero.
    setContentSize(CCSizeZero);
    CCTMXMapInfo* mapInfo = CCTMXMapInfo::formatWithTMXFile(tmxFile);
    if (!mapInfo || !hasTilesets(mapInfo))
    {
        return false;
    }
    buildWithMapInfo(mapInfo);
    return true;
}

bool CCTMXTiledMap::initWithXML(const char* tmxString, const char* resourcePath)
{
    setContentSize(CCSizeZero);
    CCTMXMapInfo* mapInfo = CCTMXMapInfo::formatWithXML(tmxString, resourcePath);
    if (!mapInfo || !hasTilesets(mapInfo))
    {
        return false;
    }
    buildWithMapInfo(mapInfo);
    return true;
}

// A file can describe a map without tilesets; it is reported and not built.
bool CCTMXTiledMap::hasTilesets(CCTMXMapInfo* mapInfo)
{
    if (mapInfo->getTilesets() && mapInfo->getTilesets()->count() > 0)
    {
        return true;
    }
    ccReportContentFault(kNoTileset);
    return false;
}

void CCTMXTiledMap::buildWithMapInfo(CCTMXMapInfo* mapInfo)
{
    m_tMapSize = mapInfo->getMapSize();
    m_tTileSize = mapInfo->getTileSize();
    m_nMapOrientation = mapInfo->getOrientation();
    // The three containers are shared with the map info, not copied; the setters retain them so
    // that they outlive it.
    setObjectGroups(mapInfo->getObjectGroups());
    setProperties(mapInfo->getProperties());
    setTileProperties(mapInfo->getTileProperties());

    // Counts only the layers that become children, and serves as both z order and tag. With three
    // layers of which the second is hidden, the first gets 0 and the third gets 1, so a tag is not
    // always the layer's position in the file.
    int index = 0;
    CCArray* layers = mapInfo->getLayers();
    for (unsigned int i = 0; layers && i < layers->count(); i++)
    {
        CCTMXLayerInfo* layerInfo = static_cast<CCTMXLayerInfo*>(layers->objectAtIndex(i));
        // A hidden layer gets no node at all, so it cannot be shown later and layerNamed does not
        // find it.
        if (!layerInfo->m_bVisible)
        {
            continue;
        }
        CCTMXLayer* child = parseLayer(layerInfo, mapInfo);
        // A layer with no tileset to draw from, or whose texture cannot be loaded, is left out.
        if (!child)
        {
            continue;
        }
        addChild(child, index, index);
        const CCSize& childSize = child->getContentSize();
        const CCSize& currentSize = getContentSize();
        // Each axis takes its own maximum: layers of 320x160 and 160x320 give a map of 320x320.
        setContentSize(CCSize(std::max(currentSize.width, childSize.width),
                              std::max(currentSize.height, childSize.height)));
        index++;
    }
}

CCTMXLayer* CCTMXTiledMap::parseLayer(CCTMXLayerInfo* layerInfo, CCTMXMapInfo* mapInfo)
{
    CCTMXTilesetInfo* tileset = tilesetForLayer(layerInfo, mapInfo);
    if (!tileset)
    {
        return nullptr;
    }
    CCTMXLayer* layer = CCTMXLayer::create(tileset, layerInfo, mapInfo);
    if (!layer)
    {
        return nullptr;
    }
    // The flag is cleared only once the layer exists, so on both null returns above the info still
    // counts as the owner of its cells.
    layerInfo->m_bOwnTiles = false;
    layer->setupTiles();
    return layer;
}

// Picks the one tileset a layer is drawn from by trying them from last to first and taking the
// first that some cell's GID reaches. With first GIDs 1 and 101, a layer holding 5 and 120 gets
// the second tileset, and one holding only 5 falls through to the first. This relies on the
// tilesets being ordered by rising first GID.
CCTMXTilesetInfo* CCTMXTiledMap::tilesetForLayer(CCTMXLayerInfo* layerInfo, CCTMXMapInfo* mapInfo)
{
    CCArray* tilesets = mapInfo->getTilesets();
    const unsigned int width = static_cast<unsigned int>(layerInfo->m_tLayerSize.width);
    const unsigned int height = static_cast<unsigned int>(layerInfo->m_tLayerSize.height);
    // Layers whose data was refused have no cells to choose a tileset by.
    for (unsigned int t = tilesets ? tilesets->count() : 0; layerInfo->m_pTiles && t > 0; t--)
    {
        CCTMXTilesetInfo* tileset = static_cast<CCTMXTilesetInfo*>(tilesets->objectAtIndex(t - 1));
        for (unsigned int y = 0; y < height; y++)
        {
            for (unsigned int x = 0; x < width; x++)
            {
                // Cells are stored row by row: in a layer 10 wide, x 3 and y 2 is cell 23.
                const unsigned int gid = layerInfo->m_pTiles[x + y * width];
                // GID 0 is an empty cell. The mask takes off the flip bits, which sit at the top
                // of the number and would otherwise make a flipped tile reach every tileset.
                if (gid != 0 && (gid & kCCFlippedMask) >= tileset->m_uFirstGid)
                {
                    return tileset;
                }
            }
        }
    }
    // Reached when the layer has no cell data, when its cells are all empty, or when its GIDs lie
    // below every first GID.
    CCLog("engine2d: Warning: TMX Layer '%s' has no tiles", layerInfo->m_sName.c_str());
    return nullptr;
}

CCTMXLayer* CCTMXTiledMap::layerNamed(const char* layerName)
{
    CCAssert(layerName && layerName[0] != '\0', "Invalid layer name!");
    CCArray* children = getChildren();
    for (unsigned int i = 0; children && i < children->count(); i++)
    {
        // Other kinds of node may have been added to the map as children; the cast skips them.
        CCTMXLayer* layer = dynamic_cast<CCTMXLayer*>(children->objectAtIndex(i));
        if (layer && strcmp(layer->getLayerName(), layerName) == 0)
        {
            return layer;
        }
    }
    return nullptr;
}

CCTMXObjectGroup* CCTMXTiledMap::objectGroupNamed(const char* groupName)
{
    CCAssert(groupName && groupName[0] != '\0', "Invalid group name!");
    // The groups are null until a map has been built, and the search then finds nothing.
    for (unsigned int i = 0; m_pObjectGroups && i < m_pObjectGroups->count(); i++)
    {
        CCTMXObjectGroup* group = static_cast<CCTMXObjectGroup*>(m_pObjectGroups->objectAtIndex(i));
        if (strcmp(group->getGroupName(), groupName) == 0)
        {
            return group;
        }
    }
    return nullptr;
}

// A missing name names no property (a script's nil arrives as one).
CCString* CCTMXTiledMap::propertyNamed(const char* propertyName)
{
    return propertyName ? static_cast<CCString*>(m_pProperties->objectForKey(propertyName)) : nullptr;
}

// The key is the GID exactly as passed: flip bits are not taken off here, so the caller must do
// that first.
CCDictionary* CCTMXTiledMap::propertiesForGID(int gid)
{
    return static_cast<CCDictionary*>(m_pTileProperties->objectForKey(gid));
}

void CCTMXTiledMap::setObjectGroups(CCArray* groups)
{
    // Retaining first keeps the array alive when the same one is set again; the two setters below
    // follow the same order.
    CC_SAFE_RETAIN(groups);
    CC_SAFE_RELEASE(m_pObjectGroups);
    m_pObjectGroups = groups;
}

void CCTMXTiledMap::setProperties(CCDictionary* properties)
{
    CC_SAFE_RETAIN(properties);
    CC_SAFE_RELEASE(m_pProperties);
    m_pProperties = properties;
}

void CCTMXTiledMap::setTileProperties(CCDictionary* tileProperties)
{
    CC_SAFE_RETAIN(tileProperties);
    CC_SAFE_RELEASE(m_pTileProperties);
    m_pTileProperties = tileProperties;
}

NS_CC_END
