/*
 * Draws a tile map whose cells are the pixels of a 24-bit TGA: the red value is the tile number,
 * and red 0 leaves the cell empty. Loading counts the filled cells, sizes the atlas by that count,
 * then writes one quad per filled cell and records its index under the cell's position. setTile
 * uses that record to rewrite a quad in place, so the set of filled cells stays as loaded. Once
 * releaseMap has run, cells can no longer be read or changed, but the quads remain.
 */
#include "tilemap_parallax_nodes/CCTileMapAtlas.h"

#include <string>

#include "CCDirector.h"
#include "ccMacros.h"
#include "cocoa/CCDictionary.h"
#include "cocoa/CCInteger.h"
#include "cocoa/CCString.h"
#include "platform/CCFileUtils.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureAtlas.h"

NS_CC_BEGIN

namespace {

// Every cell is read as three bytes, red, green and blue.
const unsigned char kMapPixelDepth = 24;
const char* const kCannotLoad = "TileMapAtlasLoadTGA : TileMapAtlas cannot load TGA file";

// The comma keeps positions apart that would otherwise run together: 1,23 and 12,3.
std::string cellKey(int x, int y)
{
    return std::to_string(x) + "," + std::to_string(y);
}

} // namespace

CCTileMapAtlas::CCTileMapAtlas() : m_pTGAInfo(nullptr), m_pPosToAtlasIndex(nullptr), m_nItemsToRender(0)
{
}

CCTileMapAtlas::~CCTileMapAtlas()
{
    if (m_pTGAInfo)
    {
        tgaDestroy(m_pTGAInfo);
    }
    CC_SAFE_RELEASE(m_pPosToAtlasIndex);
}

CCTileMapAtlas* CCTileMapAtlas::create(const char* tile, const char* mapFile, int tileWidth, int tileHeight)
{
    CCTileMapAtlas* atlas = new CCTileMapAtlas();
    if (atlas->initWithTileFile(tile, mapFile, tileWidth, tileHeight))
    {
        atlas->autorelease();
        return atlas;
    }
    delete atlas;
    return nullptr;
}

bool CCTileMapAtlas::initWithTileFile(const char* tile, const char* mapFile, int tileWidth, int tileHeight)
{
    if (!loadTGAfile(mapFile))
    {
        return false;
    }
    // The count has to be known before the base class is set up, since it is passed on as the
    // number of quads to make room for.
    calculateItemsToRender();
    if (!CCAtlasNode::initWithTileFile(tile, static_cast<unsigned int>(tileWidth), static_cast<unsigned int>(tileHeight),
                                       static_cast<unsigned int>(m_nItemsToRender)))
    {
        return false;
    }
    // Tile numbers are spread over the picture's rows: a picture narrower than one tile
    // has no column to put them in.
    if (m_uItemsPerRow == 0)
    {
        CCLog("engine2d: TileMapAtlas: the tile image %s is narrower than one tile", tile);
        return false;
    }
    // Must exist before updateAtlasValues, which files each quad's index in it.
    m_pPosToAtlasIndex = new CCDictionary();
    updateAtlasValues();
    // A map of 20 by 10 cells with 16 by 16 tiles measures 320 by 160.
    setContentSize(CCSize(static_cast<float>(m_pTGAInfo->width * m_uItemWidth),
                          static_cast<float>(m_pTGAInfo->height * m_uItemHeight)));
    return true;
}

bool CCTileMapAtlas::loadTGAfile(const char* file)
{
    CCAssert(file != nullptr, "file must be non-nil");
    const std::string path = CCFileUtils::sharedFileUtils()->fullPathForFilename(file);
    m_pTGAInfo = tgaLoad(path.c_str());
    if (!m_pTGAInfo || m_pTGAInfo->status != TGA_OK)
    {
        ccReportContentFault(kCannotLoad);
        tgaDestroy(m_pTGAInfo);
        // Cleared so that the destructor does not destroy the same data a second time.
        m_pTGAInfo = nullptr;
        return false;
    }
    // Cells are read three bytes apiece: any other depth would be read past its pixels.
    if (m_pTGAInfo->pixelDepth != kMapPixelDepth)
    {
        CCLog("engine2d: TileMapAtlas: %s is a %d-bit TGA; maps are 24-bit", file, m_pTGAInfo->pixelDepth);
        tgaDestroy(m_pTGAInfo);
        m_pTGAInfo = nullptr;
        return false;
    }
    return true;
}

void CCTileMapAtlas::calculateItemsToRender()
{
    CCAssert(m_pTGAInfo != nullptr, "tgaInfo must be non-nil");
    m_nItemsToRender = 0;
    const ccColor3B* cells = reinterpret_cast<const ccColor3B*>(m_pTGAInfo->imageData);
    const int count = m_pTGAInfo->width * m_pTGAInfo->height;
    for (int i = 0; i < count; i++)
    {
        // This test must stay the same as the one in updateAtlasValues, which stops after this
        // many cells.
        if (cells[i].r != 0)
        {
            m_nItemsToRender++;
        }
    }
}

// Cells lie row by row: in a map 20 wide, position (3, 2) is cell 43. The position is not checked
// here, so callers must keep it inside the map.
ccColor3B* CCTileMapAtlas::cellAt(const CCPoint& position)
{
    const unsigned int index = static_cast<unsigned int>(position.x + position.y * m_pTGAInfo->width);
    return reinterpret_cast<ccColor3B*>(m_pTGAInfo->imageData) + index;
}

// Returns a copy of the cell; changing it does not change the map, which is what setTile is for.
ccColor3B CCTileMapAtlas::tileAt(const CCPoint& position)
{
    CCAssert(m_pTGAInfo != nullptr, "tgaInfo must not be nil");
    CCAssert(position.x >= 0 && position.x < m_pTGAInfo->width, "Invalid position.x");
    CCAssert(position.y >= 0 && position.y < m_pTGAInfo->height, "Invalid position.y");
    return *cellAt(position);
}

void CCTileMapAtlas::setTile(const ccColor3B& tile, const CCPoint& position)
{
    CCAssert(m_pTGAInfo != nullptr, "tgaInfo must not be nil");
    CCAssert(m_pPosToAtlasIndex != nullptr, "posToAtlasIndex must not be nil");
    CCAssert(position.x >= 0 && position.x < m_pTGAInfo->width, "Invalid position.x");
    CCAssert(position.y >= 0 && position.y < m_pTGAInfo->height, "Invalid position.y");
    // A filled cell may not be emptied, since its quad would stay in the atlas with no tile to
    // show.
    CCAssert(tile.r != 0, "R component must be non 0");
    ccColor3B* cell = cellAt(position);
    // A cell that was empty at load has no quad and no recorded index, so it cannot be filled now;
    // the call leaves the map as it is.
    if (cell->r == 0)
    {
        CCLog("engine2d: Value.r must be non 0.");
        return;
    }
    *cell = tile;
    CCInteger* index = static_cast<CCInteger*>(m_pPosToAtlasIndex->objectForKey(
        cellKey(static_cast<int>(position.x), static_cast<int>(position.y))));
    updateAtlasValueAt(position, tile, static_cast<unsigned int>(index->getValue()));
}

void CCTileMapAtlas::updateAtlasValues()
{
    CCAssert(m_pTGAInfo != nullptr, "tgaInfo must be non-nil");
    int total = 0;
    // Quads are numbered down the columns and skip empty cells. In a full 2 by 2 map, (0, 1) gets
    // index 1 and (1, 0) gets index 2.
    for (int x = 0; x < m_pTGAInfo->width; x++)
    {
        for (int y = 0; y < m_pTGAInfo->height && total < m_nItemsToRender; y++)
        {
            const ccColor3B value = *cellAt(CCPoint(static_cast<float>(x), static_cast<float>(y)));
            if (value.r != 0)
            {
                updateAtlasValueAt(CCPoint(static_cast<float>(x), static_cast<float>(y)), value,
                                   static_cast<unsigned int>(total));
                m_pPosToAtlasIndex->setObject(CCInteger::create(total), cellKey(x, y));
                total++;
            }
        }
    }
}

// Writes the whole quad for one cell: the tile's place in the texture from the red value, the
// corners from the cell position, and the node's current colour. Both the first fill and setTile
// come through here.
void CCTileMapAtlas::updateAtlasValueAt(const CCPoint& pos, const ccColor3B& value, unsigned int index)
{
    CCAssert(index < m_pTextureAtlas->getCapacity(), "updateAtlasValueAt: Invalid index");
    const unsigned int x = static_cast<unsigned int>(pos.x);
    const unsigned int y = static_cast<unsigned int>(pos.y);
    CCTexture2D* texture = m_pTextureAtlas->getTexture();
    const float textureWide = static_cast<float>(texture->getPixelsWide());
    const float textureHigh = static_cast<float>(texture->getPixelsHigh());
    // Item sizes are in points while the texture is measured in pixels, so they are scaled for the
    // texture coordinates; the vertices below stay in points.
    const float itemWidthInPixels = static_cast<float>(m_uItemWidth) * CC_CONTENT_SCALE_FACTOR();
    const float itemHeightInPixels = static_cast<float>(m_uItemHeight) * CC_CONTENT_SCALE_FACTOR();
    // With 8 tiles per row, red 19 is column 3 of row 2.
    const float column = static_cast<float>(value.r % m_uItemsPerRow);
    const float row = static_cast<float>(value.r / m_uItemsPerRow);

    // Coordinates are fractions of the texture: column 3 of 16-pixel tiles in a texture 128 wide
    // runs from 0.375 to 0.5.
    const float left = column * itemWidthInPixels / textureWide;
    const float right = left + itemWidthInPixels / textureWide;
    const float top = row * itemHeightInPixels / textureHigh;
    const float bottom = top + itemHeightInPixels / textureHigh;

    ccV3F_C4B_T2F_Quad& quad = m_pTextureAtlas->getQuads()[index];
    quad.tl.texCoords = {left, top};
    quad.tr.texCoords = {right, top};
    quad.bl.texCoords = {left, bottom};
    quad.br.texCoords = {right, bottom};

    const float x0 = static_cast<float>(x * m_uItemWidth);
    const float x1 = static_cast<float>((x + 1) * m_uItemWidth);
    // Vertex y grows upward, so map row 0 is at the bottom, whereas texture rows are counted from
    // the top; hence the top corners take y1 here but the smaller texture coordinate above.
    const float y0 = static_cast<float>(y * m_uItemHeight);
    const float y1 = static_cast<float>((y + 1) * m_uItemHeight);
    quad.bl.vertices = {x0, y0, 0.0f};
    quad.br.vertices = {x1, y0, 0.0f};
    quad.tl.vertices = {x0, y1, 0.0f};
    quad.tr.vertices = {x1, y1, 0.0f};

    const ccColor4B color = {_displayedColor.r, _displayedColor.g, _displayedColor.b, _displayedOpacity};
    quad.tl.colors = color;
    quad.tr.colors = color;
    quad.bl.colors = color;
    quad.br.colors = color;

    m_pTextureAtlas->setDirty(true);
    const unsigned int totalQuads = m_pTextureAtlas->getTotalQuads();
    // Only a quad past the current end raises the number drawn: index 5 with 5 quads adds one, and
    // rewriting an earlier quad adds none.
    if (index + 1 > totalQuads)
    {
        m_pTextureAtlas->increaseTotalQuadsWith(index + 1 - totalQuads);
    }
}

// Frees the cell data and the index record but leaves the atlas alone. Both pointers become null,
// so a second call or the destructor has nothing left to free, and tileAt and setTile fail their
// asserts from here on.
void CCTileMapAtlas::releaseMap()
{
    if (m_pTGAInfo)
    {
        tgaDestroy(m_pTGAInfo);
    }
    m_pTGAInfo = nullptr;
    CC_SAFE_RELEASE_NULL(m_pPosToAtlasIndex);
}

NS_CC_END
