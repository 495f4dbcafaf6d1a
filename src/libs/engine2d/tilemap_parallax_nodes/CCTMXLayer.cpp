/*
 * Draws one layer of a tile map as quads in a single texture atlas and lets cells be read, changed
 * and removed later. Three stores must agree: the cell array of GIDs with flags, the atlas quads,
 * and an index array whose entry i names the cell drawn by quad i, in ascending order. Creation
 * fills the fields, then setupTiles adds the quads. A cell has no sprite until tileAt asks for
 * one; from then on that sprite, tagged with the cell index, stands for the quad, and edits go
 * through it.
 */
#include "tilemap_parallax_nodes/CCTMXLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "CCDirector.h"
#include "ccMacros.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCDictionary.h"
#include "cocoa/CCString.h"
#include "platform/CCGLDispatch.h"
#include "shaders/CCGLProgram.h"
#include "shaders/CCShaderCache.h"
#include "sprite_nodes/CCSprite.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureAtlas.h"
#include "textures/CCTextureCache.h"
#include "tilemap_parallax_nodes/CCTMXLayerInfo.h"
#include "tilemap_parallax_nodes/CCTMXMapInfo.h"
#include "tilemap_parallax_nodes/CCTMXTilesetInfo.h"

NS_CC_BEGIN

namespace {

const float kInitialCapacityShare = 0.35f;
const char* const kVertexZProperty = "cc_vertexz";
const char* const kAlphaFuncProperty = "cc_alpha_func";
const char* const kAutomaticVertexZ = "automatic";
const char* const kInvalidPosition = "TMXLayer: invalid position";
const char* const kReleasedMap = "TMXLayer: the tiles map has been released";

// The array stores pointers, so cell numbers travel inside the pointer value itself and nothing is
// allocated or retained for them.
unsigned int valueAt(ccCArray* array, unsigned int index)
{
    return static_cast<unsigned int>(reinterpret_cast<uintptr_t>(array->arr[index]));
}

void* asValue(unsigned int z)
{
    return reinterpret_cast<void*>(static_cast<uintptr_t>(z));
}

} // namespace

CCTMXLayer::CCTMXLayer()
    : m_tLayerSize(CCSizeZero), m_tMapTileSize(CCSizeZero), m_pTiles(nullptr), m_pTileSet(nullptr),
      m_uLayerOrientation(CCTMXOrientationOrtho), m_pProperties(nullptr), m_cOpacity(255), m_uMinGID(0),
      m_uMaxGID(0), m_nVertexZvalue(0), m_bUseAutomaticVertexZ(false), m_pReusedTile(nullptr),
      m_pAtlasIndexArray(nullptr), m_fContentScaleFactor(1.0f)
{
}

CCTMXLayer::~CCTMXLayer()
{
    CC_SAFE_RELEASE(m_pTileSet);
    CC_SAFE_RELEASE(m_pReusedTile);
    CC_SAFE_RELEASE(m_pProperties);
    if (m_pAtlasIndexArray)
    {
        ccCArrayFree(m_pAtlasIndexArray);
    }
    // The tiles came from the layer info and are owned here, so they must be memory that free
    // accepts.
    free(m_pTiles);
}

CCTMXLayer* CCTMXLayer::create(CCTMXTilesetInfo* tilesetInfo, CCTMXLayerInfo* layerInfo, CCTMXMapInfo* mapInfo)
{
    CCTMXLayer* layer = new CCTMXLayer();
    if (layer->initWithTilesetInfo(tilesetInfo, layerInfo, mapInfo))
    {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool CCTMXLayer::initWithTilesetInfo(CCTMXTilesetInfo* tilesetInfo, CCTMXLayerInfo* layerInfo, CCTMXMapInfo* mapInfo)
{
    const CCSize size = layerInfo->m_tLayerSize;
    const float totalNumberOfTiles = size.width * size.height;
    // Starts the atlas with room for about a third of the cells, since layers are often sparse:
    // 100 by 100 cells give 3501 quads. The extra one keeps the capacity above zero for tiny
    // layers.
    const float capacity = totalNumberOfTiles * kInitialCapacityShare + 1;
    CCTexture2D* texture = tilesetInfo
        ? CCTextureCache::sharedTextureCache()->addImage(tilesetInfo->m_sSourceImage.c_str())
        : nullptr;
    // This can fail before the tiles are taken over, so a layer deleted after a failure leaves the
    // layer info's array alone.
    if (!CCSpriteBatchNode::initWithTexture(texture, static_cast<unsigned int>(capacity)))
    {
        return false;
    }
    m_sLayerName = layerInfo->m_sName;
    m_tLayerSize = size;
    // The pointer is taken, not copied. The destructor and releaseMap free it, so the layer info
    // must not free it as well.
    m_pTiles = layerInfo->m_pTiles;
    m_uMinGID = layerInfo->m_uMinGID;
    m_uMaxGID = layerInfo->m_uMaxGID;
    m_cOpacity = layerInfo->m_cOpacity;
    setProperties(CCDictionary::createWithDictionary(layerInfo->getProperties()));
    m_fContentScaleFactor = CC_CONTENT_SCALE_FACTOR();
    setTileSet(tilesetInfo);
    m_tMapTileSize = mapInfo->getTileSize();
    m_uLayerOrientation = static_cast<unsigned int>(mapInfo->getOrientation());
    // The offset depends on the map tile size and the orientation, so both have to be set above
    // this line.
    setPosition(CC_POINT_PIXELS_TO_POINTS(calculateLayerOffset(layerInfo->m_tOffset)));
    m_pAtlasIndexArray = ccCArrayNew(static_cast<unsigned int>(totalNumberOfTiles));
    setContentSize(CC_SIZE_PIXELS_TO_POINTS(
        CCSize(m_tLayerSize.width * m_tMapTileSize.width, m_tLayerSize.height * m_tMapTileSize.height)));
    m_bUseAutomaticVertexZ = false;
    m_nVertexZvalue = 0;
    return true;
}

void CCTMXLayer::releaseMap()
{
    // Drops the cell data but leaves the atlas quads untouched. Afterwards the calls that go
    // through checkCell assert, because there is nothing left to look up.
    free(m_pTiles);
    m_pTiles = nullptr;
    if (m_pAtlasIndexArray)
    {
        ccCArrayFree(m_pAtlasIndexArray);
        m_pAtlasIndexArray = nullptr;
    }
}

CCPoint CCTMXLayer::calculateLayerOffset(const CCPoint& offset)
{
    switch (m_uLayerOrientation)
    {
    case CCTMXOrientationOrtho:
        // The offset is counted in tiles and map rows grow downwards, hence the minus: (2, 3) with
        // 32 pixel tiles moves the layer by (64, -96).
        return CCPoint(offset.x * m_tMapTileSize.width, -offset.y * m_tMapTileSize.height);
    case CCTMXOrientationIso:
        // A step along x goes half a tile right and half a tile down: (1, 0) with 64 by 32 tiles
        // gives (32, -16).
        return CCPoint(m_tMapTileSize.width / 2 * (offset.x - offset.y),
                       m_tMapTileSize.height / 2 * (-offset.x - offset.y));
    case CCTMXOrientationHex:
        if (!offset.equals(CCPointZero))
        {
            ccReportContentFault("offset for hexagonal map not implemented yet");
        }
        return CCPointZero;
    default:
        return CCPointZero;
    }
}

void CCTMXLayer::setupTiles()
{
    CCAssert(m_pTileSet && m_pTiles && m_pAtlasIndexArray, "TMXLayer: setupTiles needs a tileset and its tiles");
    // The tileset gets the real pixel size of its image before the first rectangle is cut from it.
    m_pTileSet->m_tImageSize = getTextureAtlas()->getTexture()->getContentSizeInPixels();
    // Nearest-pixel sampling keeps neighbouring tiles of the sheet from bleeding into a tile's
    // edges.
    getTextureAtlas()->getTexture()->setAliasTexParameters();
    // Has to run before tiles are added, since the depth given to each tile comes from these
    // properties.
    parseInternalProperties();
    // Quads are only ever cut from this layer's own tileset: a layer that reaches into
    // another one is left without tiles.
    if (!holdsOnlyItsTilesetsGIDs())
    {
        ccReportContentFault("TMX: Only 1 tileset per layer is supported");
        const unsigned int cells = static_cast<unsigned int>(m_tLayerSize.width * m_tLayerSize.height);
        // Clearing the cells keeps them in agreement with the index array, which is still empty
        // here.
        std::fill(m_pTiles, m_pTiles + cells, 0u);
        return;
    }
    for (unsigned int y = 0; y < static_cast<unsigned int>(m_tLayerSize.height); y++)
    {
        for (unsigned int x = 0; x < static_cast<unsigned int>(m_tLayerSize.width); x++)
        {
            // Scanning row by row yields rising cell numbers, which is what allows tiles to be
            // appended without a search.
            const unsigned int gid = m_pTiles[x + y * static_cast<unsigned int>(m_tLayerSize.width)];
            if (gid != 0)
            {
                appendTileForGID(gid, CCPoint(static_cast<float>(x), static_cast<float>(y)));
                m_uMinGID = std::min(gid, m_uMinGID);
                m_uMaxGID = std::max(gid, m_uMaxGID);
            }
        }
    }
}

bool CCTMXLayer::holdsOnlyItsTilesetsGIDs()
{
    const unsigned int cells = static_cast<unsigned int>(m_tLayerSize.width * m_tLayerSize.height);
    for (unsigned int i = 0; i < cells; i++)
    {
        // The flags are masked off first; otherwise a flipped tile such as 0x80000001 would
        // compare as a huge GID and pass.
        if (m_pTiles[i] != 0 && (m_pTiles[i] & kCCFlippedMask) < m_pTileSet->m_uFirstGid)
        {
            return false;
        }
    }
    return true;
}

void CCTMXLayer::parseInternalProperties()
{
    CCString* vertexZ = propertyNamed(kVertexZProperty);
    if (!vertexZ)
    {
        return;
    }
    if (vertexZ->compare(kAutomaticVertexZ) != 0)
    {
        // Any value but the automatic one is read as a number and becomes the depth of the whole
        // layer.
        m_nVertexZvalue = vertexZ->intValue();
        return;
    }
    // Depth by cell exists for the two orientations whose rows it can order.
    if (m_uLayerOrientation != CCTMXOrientationOrtho && m_uLayerOrientation != CCTMXOrientationIso)
    {
        ccReportContentFault("TMX Hexa zOrder not supported");
        return;
    }
    m_bUseAutomaticVertexZ = true;
    CCString* alphaFunc = propertyNamed(kAlphaFuncProperty);
    // Without the property the alpha test compares against 0.
    const float alphaReference = alphaFunc ? alphaFunc->floatValue() : 0.0f;
    CCGLProgram* program = CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColorAlphaTest);
    setShaderProgram(program);
    const GLint alphaValueLocation = glGetUniformLocation(program->getProgram(), kCCUniformAlphaTestValue);
    // A uniform reaches only the program in use.
    program->use();
    program->setUniformLocationWith1f(alphaValueLocation, alphaReference);
}

int CCTMXLayer::vertexZForPos(const CCPoint& pos)
{
    if (!m_bUseAutomaticVertexZ)
    {
        return m_nVertexZvalue;
    }
    switch (m_uLayerOrientation)
    {
    case CCTMXOrientationIso:
    {
        const int maxVal = static_cast<int>(m_tLayerSize.width + m_tLayerSize.height);
        // Depth rises towards the viewer along the diagonal: in a 10 by 10 layer cell (0, 0) gets
        // -20 and cell (9, 9) gets -2.
        return -(maxVal - static_cast<int>(pos.x + pos.y));
    }
    case CCTMXOrientationOrtho:
        // Lower rows lie nearer: with 10 rows, row 0 gets -10 and row 9 gets -1.
        return static_cast<int>(-(m_tLayerSize.height - pos.y));
    case CCTMXOrientationHex:
        // Not reached through parseInternalProperties, which leaves automatic depth off for
        // hexagonal layers.
        CCAssert(false, "TMX Hexa zOrder not supported");
        return 0;
    default:
        CCAssert(false, "TMX invalid value");
        return 0;
    }
}

CCPoint CCTMXLayer::positionAt(const CCPoint& pos)
{
    CCPoint ret = CCPointZero;
    const float tileWidth = m_tMapTileSize.width;
    const float tileHeight = m_tMapTileSize.height;
    switch (m_uLayerOrientation)
    {
    case CCTMXOrientationOrtho:
        // Row 0 is the top of the map while y grows upwards, so rows are counted from the bottom.
        // With 10 rows and 32 pixel tiles, cell (2, 3) lands at (64, 192).
        ret = CCPoint(pos.x * tileWidth, (m_tLayerSize.height - pos.y - 1) * tileHeight);
        break;
    case CCTMXOrientationIso:
        // In a 10 by 10 layer of 64 by 32 tiles, cell (0, 0) lands at (288, 288), the top corner,
        // and cell (9, 9) at (288, 0), the bottom one.
        ret = CCPoint(tileWidth / 2 * (m_tLayerSize.width + pos.x - pos.y - 1),
                      tileHeight / 2 * (m_tLayerSize.height * 2 - pos.x - pos.y - 2));
        break;
    case CCTMXOrientationHex:
    {
        // Odd columns sit half a tile lower, and columns advance by three quarters of a tile width
        // so that the hexagons interlock.
        const float diffY = (static_cast<int>(pos.x) % 2 == 1) ? -tileHeight / 2 : 0.0f;
        ret = CCPoint(pos.x * tileWidth * 3 / 4, (m_tLayerSize.height - pos.y - 1) * tileHeight + diffY);
        break;
    }
    default:
        break;
    }
    return CC_POINT_PIXELS_TO_POINTS(ret);
}

// A missing name names no property (a script's nil arrives as one).
CCString* CCTMXLayer::propertyNamed(const char* propertyName)
{
    return propertyName ? static_cast<CCString*>(m_pProperties->objectForKey(propertyName)) : nullptr;
}

void CCTMXLayer::checkCell(const CCPoint& pos)
{
    CCAssert(pos.x < m_tLayerSize.width && pos.y < m_tLayerSize.height && pos.x >= 0 && pos.y >= 0, kInvalidPosition);
    CCAssert(m_pTiles && m_pAtlasIndexArray, kReleasedMap);
}

unsigned int CCTMXLayer::cellIndex(const CCPoint& pos)
{
    // This number identifies a cell throughout: it indexes the tile array, is the value kept in
    // the index array and is the tag of the cell's sprite. With a width of 10, cell (3, 2) is 23.
    return static_cast<unsigned int>(pos.x + pos.y * m_tLayerSize.width);
}

CCRect CCTMXLayer::tileRectInPoints(unsigned int gid)
{
    CCRect rect = m_pTileSet->rectForGID(gid);
    // The tileset measures in pixels while sprites take points, hence the division by the scale
    // factor.
    return CCRect(rect.origin.x / m_fContentScaleFactor, rect.origin.y / m_fContentScaleFactor,
                  rect.size.width / m_fContentScaleFactor, rect.size.height / m_fContentScaleFactor);
}

CCSprite* CCTMXLayer::reusedTileWithRect(const CCRect& rect)
{
    // One sprite serves as a stencil for writing quads and is never added as a child. Its contents
    // last until the next call, so a caller has to use it at once.
    if (!m_pReusedTile)
    {
        m_pReusedTile = new CCSprite();
        m_pReusedTile->initWithTexture(getTextureAtlas()->getTexture(), rect, false);
        m_pReusedTile->setBatchNode(this);
    }
    else
    {
        // Detached while its rectangle changes, so the change writes no quad of its own.
        m_pReusedTile->setBatchNode(nullptr);
        m_pReusedTile->setTextureRect(rect, false, rect.size);
        m_pReusedTile->setBatchNode(this);
    }
    return m_pReusedTile;
}

void CCTMXLayer::setupTileSprite(CCSprite* sprite, const CCPoint& pos, unsigned int gid)
{
    sprite->setPosition(positionAt(pos));
    sprite->setVertexZ(static_cast<float>(vertexZForPos(pos)));
    sprite->setAnchorPoint(CCPointZero);
    sprite->setOpacity(m_cOpacity);
    // The shared sprite still carries the flips and rotation of the tile before it, so they are
    // reset before this tile's flags are applied.
    sprite->setFlipX(false);
    sprite->setFlipY(false);
    sprite->setRotation(0.0f);
    sprite->setAnchorPoint(CCPointZero);
    if (gid & kCCTMXTileDiagonalFlag)
    {
        // A diagonal flip swaps the tile's axes, which is done here with a quarter turn plus a
        // mirror where needed. Turning about the centre requires a position moved by half the
        // turned size: a 32 by 64 tile shifts by (32, 16).
        sprite->setAnchorPoint(CCPoint(0.5f, 0.5f));
        const CCSize& size = sprite->getContentSize();
        sprite->setPosition(positionAt(pos) + CCPoint(size.height / 2, size.width / 2));
        const unsigned int flags = gid & (kCCTMXTileHorizontalFlag | kCCTMXTileVerticalFlag);
        if (flags == kCCTMXTileHorizontalFlag)
        {
            sprite->setRotation(90.0f);
        }
        else if (flags == kCCTMXTileVerticalFlag)
        {
            sprite->setRotation(270.0f);
        }
        else if (flags == (kCCTMXTileHorizontalFlag | kCCTMXTileVerticalFlag))
        {
            sprite->setRotation(90.0f);
            sprite->setFlipX(true);
        }
        else
        {
            // The diagonal flag alone is a pure swap of axes, and a three-quarter turn with a
            // horizontal mirror produces it.
            sprite->setRotation(270.0f);
            sprite->setFlipX(true);
        }
        return;
    }
    sprite->setFlipX((gid & kCCTMXTileHorizontalFlag) != 0);
    sprite->setFlipY((gid & kCCTMXTileVerticalFlag) != 0);
}

void CCTMXLayer::appendTileForGID(unsigned int gid, const CCPoint& pos)
{
    CCSprite* tile = reusedTileWithRect(tileRectInPoints(gid));
    setupTileSprite(tile, pos, gid);
    const unsigned int z = cellIndex(pos);
    // Adding at the end keeps the index array sorted only if cells arrive in rising order, as
    // setupTiles sends them. The cell's GID is already in the tile array, so it is not written
    // here.
    const unsigned int index = m_pAtlasIndexArray->num;
    insertQuadFromSprite(tile, index);
    ccCArrayInsertValueAtIndex(m_pAtlasIndexArray, asValue(z), index);
}

void CCTMXLayer::insertTileForGID(unsigned int gid, const CCPoint& pos)
{
    CCSprite* tile = reusedTileWithRect(tileRectInPoints(gid));
    setupTileSprite(tile, pos, gid);
    const unsigned int z = cellIndex(pos);
    // The position is looked up before anything changes, and the quad and the index entry then go
    // in at the same place. With cells 3, 7 and 12 present, cell 9 goes in at 2 and cell 12 moves
    // to 3.
    const unsigned int index = atlasIndexForNewZ(static_cast<int>(z));
    insertQuadFromSprite(tile, index);
    ccCArrayInsertValueAtIndex(m_pAtlasIndexArray, asValue(z), index);
    // Sprites made by tileAt remember their quad's position, so those at or after the new quad
    // move up by one.
    shiftChildAtlasIndices(index, 1);
    m_pTiles[z] = gid;
}

void CCTMXLayer::updateTileForGID(unsigned int gid, const CCPoint& pos)
{
    CCSprite* tile = reusedTileWithRect(tileRectInPoints(gid));
    setupTileSprite(tile, pos, gid);
    const unsigned int z = cellIndex(pos);
    // The tile keeps its place in the atlas, so its quad is overwritten and the index array needs
    // no change.
    tile->setAtlasIndex(atlasIndexForExistantZ(z));
    // updateTransform writes the quad only for a sprite marked dirty.
    tile->setDirty(true);
    tile->updateTransform();
    m_pTiles[z] = gid;
}

void CCTMXLayer::shiftChildAtlasIndices(unsigned int from, int delta)
{
    CCArray* children = getChildren();
    // The child list may be null while no sprite has been requested, which ends the loop at once.
    for (unsigned int i = 0; children && i < children->count(); i++)
    {
        CCSprite* child = static_cast<CCSprite*>(children->objectAtIndex(i));
        if (child->getAtlasIndex() >= from)
        {
            child->setAtlasIndex(child->getAtlasIndex() + delta);
        }
    }
}

unsigned int CCTMXLayer::atlasIndexForExistantZ(unsigned int z)
{
    unsigned int low = 0;
    unsigned int high = m_pAtlasIndexArray->num;
    while (low < high)
    {
        // Binary search, which relies on the index array being sorted. Looking for 7 among 3, 7
        // and 12 starts at middle 1 and returns it. A cell without a tile has no entry and ends in
        // the assertion below, so callers check for a tile first.
        const unsigned int middle = low + (high - low) / 2;
        const unsigned int value = valueAt(m_pAtlasIndexArray, middle);
        if (value == z)
        {
            return middle;
        }
        if (value < z)
        {
            low = middle + 1;
        }
        else
        {
            high = middle;
        }
    }
    CCAssert(false, "TMX atlas index not found. Shall not happen");
    return 0;
}

unsigned int CCTMXLayer::atlasIndexForNewZ(int z)
{
    unsigned int i = 0;
    // Walks past the smaller cells and stops at the first larger one; an empty array, or a cell
    // beyond the last, gives the end of the array.
    while (i < m_pAtlasIndexArray->num && static_cast<int>(valueAt(m_pAtlasIndexArray, i)) <= z)
    {
        i++;
    }
    return i;
}

unsigned int CCTMXLayer::tileGIDAt(const CCPoint& pos)
{
    return tileGIDAt(pos, nullptr);
}

unsigned int CCTMXLayer::tileGIDAt(const CCPoint& pos, ccTMXTileFlags_* flags)
{
    checkCell(pos);
    const unsigned int tile = m_pTiles[cellIndex(pos)];
    if (flags)
    {
        *flags = static_cast<ccTMXTileFlags_>(tile & kCCFlipedAll);
    }
    // The caller gets the bare GID; flips are reported solely through flags, when it is given.
    return tile & kCCFlippedMask;
}

CCSprite* CCTMXLayer::tileAt(const CCPoint& pos)
{
    const unsigned int gid = tileGIDAt(pos);
    if (gid == 0)
    {
        return nullptr;
    }
    const int z = static_cast<int>(cellIndex(pos));
    // A cell's sprite is made once, and later calls return that same object, so changes a caller
    // made to it are kept.
    CCSprite* tile = static_cast<CCSprite*>(getChildByTag(z));
    if (tile)
    {
        return tile;
    }
    tile = new CCSprite();
    tile->initWithTexture(getTextureAtlas()->getTexture(), tileRectInPoints(gid));
    tile->setBatchNode(this);
    tile->setPosition(positionAt(pos));
    tile->setVertexZ(static_cast<float>(vertexZForPos(pos)));
    tile->setAnchorPoint(CCPointZero);
    tile->setOpacity(m_cOpacity);
    // The cell already has its quad, so the sprite is tied to that one instead of adding a second.
    // The cell index becomes its tag, by which the other methods find it.
    addSpriteWithoutQuad(tile, atlasIndexForExistantZ(static_cast<unsigned int>(z)), z);
    // Gives up the reference from new; the layer's child list holds the sprite from here on.
    tile->release();
    return tile;
}

void CCTMXLayer::setTileGID(unsigned int gid, const CCPoint& pos)
{
    setTileGID(gid, pos, static_cast<ccTMXTileFlags_>(0));
}

void CCTMXLayer::setTileGID(unsigned int gid, const CCPoint& pos, ccTMXTileFlags_ flags)
{
    checkCell(pos);
    CCAssert(gid == 0 || gid >= m_pTileSet->m_uFirstGid, "TMXLayer: invalid gid");
    ccTMXTileFlags_ currentFlags;
    const unsigned int currentGID = tileGIDAt(pos, &currentFlags);
    // GID and flags must both match for the call to be skipped, so changing just a flip still goes
    // through.
    if (currentGID == gid && currentFlags == flags)
    {
        return;
    }
    const unsigned int combined = gid | flags;
    if (gid == 0)
    {
        removeTileAt(pos);
        return;
    }
    // An empty cell has no quad to overwrite, so one is inserted, which moves the quads after it.
    if (currentGID == 0)
    {
        insertTileForGID(combined, pos);
        return;
    }
    const unsigned int z = cellIndex(pos);
    CCSprite* sprite = static_cast<CCSprite*>(getChildByTag(static_cast<int>(z)));
    // Without a sprite the shared stencil rewrites the quad. A cell that has one is changed
    // through it, so that the object a caller may hold agrees with what is drawn.
    if (!sprite)
    {
        updateTileForGID(combined, pos);
        return;
    }
    const CCRect rect = tileRectInPoints(gid);
    sprite->setTextureRect(rect, false, rect.size);
    if (flags != 0)
    {
        setupTileSprite(sprite, pos, combined);
    }
    m_pTiles[z] = combined;
}

void CCTMXLayer::removeTileAt(const CCPoint& pos)
{
    checkCell(pos);
    if (tileGIDAt(pos) == 0)
    {
        return;
    }
    const unsigned int z = cellIndex(pos);
    // The quad's position has to be found while the cell is still listed in the index array.
    const unsigned int atlasIndex = atlasIndexForExistantZ(z);
    m_pTiles[z] = 0;
    ccCArrayRemoveValueAtIndex(m_pAtlasIndexArray, atlasIndex);
    CCSprite* sprite = static_cast<CCSprite*>(getChildByTag(static_cast<int>(z)));
    if (sprite)
    {
        // The base version is called on purpose: this class's own removeChild would take another
        // entry out of the index array. The base removes the quad and renumbers the remaining
        // sprites.
        CCSpriteBatchNode::removeChild(sprite, true);
        return;
    }
    // With no sprite to remove, the quad is deleted directly and the sprites after it are moved
    // down by one here.
    getTextureAtlas()->removeQuadAtIndex(atlasIndex);
    shiftChildAtlasIndices(atlasIndex, -1);
}

void CCTMXLayer::addChild(CCNode*, int, int)
{
    // A child added from outside would have no cell and no index entry, which would break the
    // match between quads and cells.
    CCAssert(false, "addChild: is not supported on CCTMXLayer. Instead use setTileGID:at:/tileAt:");
}

void CCTMXLayer::removeChild(CCNode* node, bool cleanup)
{
    CCSprite* sprite = static_cast<CCSprite*>(node);
    if (!sprite)
    {
        return;
    }
    CCAssert(getChildren() && getChildren()->containsObject(sprite), "Tile does not belong to TMXLayer");
    const unsigned int atlasIndex = sprite->getAtlasIndex();
    // Works backwards from the sprite's quad to its cell. This must come before the base removes
    // the sprite, while its atlas position still fits the index array.
    const unsigned int z = valueAt(m_pAtlasIndexArray, atlasIndex);
    m_pTiles[z] = 0;
    ccCArrayRemoveValueAtIndex(m_pAtlasIndexArray, atlasIndex);
    CCSpriteBatchNode::removeChild(sprite, cleanup);
}

void CCTMXLayer::setTileSet(CCTMXTilesetInfo* tileSet)
{
    // Retaining first matters when the same tileset is set again: releasing first could destroy
    // it.
    CC_SAFE_RETAIN(tileSet);
    CC_SAFE_RELEASE(m_pTileSet);
    m_pTileSet = tileSet;
}

void CCTMXLayer::setProperties(CCDictionary* properties)
{
    CC_SAFE_RETAIN(properties);
    CC_SAFE_RELEASE(m_pProperties);
    m_pProperties = properties;
}

NS_CC_END
