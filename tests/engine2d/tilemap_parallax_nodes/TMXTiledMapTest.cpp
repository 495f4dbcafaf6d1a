/*
 * Builds small TMX maps as XML strings, loads them through CCTMXTiledMap and checks child layers,
 * cell edits, placement, vertex Z, texture coordinates and flip flags. Cell lists pass through
 * cellsText into layerXml, mapXml wraps the layers with two tilesets, and load turns the text into
 * a map whose layers the tests query for GIDs, sprites and atlas quads. The fixture prepares the
 * GL surface, the resource root and an autorelease pool around each test. TMXTileFlipTest reuses
 * that fixture to run one check over a table of flag combinations.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "AssertCatcher.h"
#include "CCConfiguration.h"
#include "EngineReset.h"
#include "HeadlessGL.h"
#include "LogCapture.h"
#include "ParticleTestKit.h"
#include "SpriteTestKit.h"
#include "TempDir.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCPoolManager.h"
#include "cocoa/CCString.h"
#include "platform/CCFileUtils.h"
#include "platform/linux/CCFileUtilsLinux.h"
#include "sprite_nodes/CCSprite.h"
#include "textures/CCTextureAtlas.h"
#include "tilemap_parallax_nodes/CCTMXLayer.h"
#include "tilemap_parallax_nodes/CCTMXObjectGroup.h"
#include "tilemap_parallax_nodes/CCTMXTiledMap.h"

using namespace engine2d;

namespace {

// Packs the cells the way a TMX data element holds them: 32-bit numbers, gzipped, then base64.
std::string cellsText(const std::vector<uint32_t>& cells)
{
    imagefixtures::Bytes bytes;
    for (uint32_t cell : cells)
    {
        // Lowest byte first, whatever the host's byte order: cell 1 becomes 01 00 00 00. Flip
        // flags travel in the same number as the GID, so all four bytes must be written.
        for (int shift = 0; shift < 32; shift += 8)
        {
            bytes.push_back(static_cast<unsigned char>(cell >> shift));
        }
    }
    return particlekit::base64(particlekit::gzipped(bytes));
}

// The extra text goes in directly after the height attribute, so it has to begin with a space.
// Nothing here checks that cells holds width * height entries; the caller must keep them in step.
std::string layerXml(const std::string& name, int width, int height, const std::vector<uint32_t>& cells,
                     const std::string& extra = "")
{
    return "<layer name=\"" + name + "\" width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height)
           + "\"" + extra + "><data encoding=\"base64\" compression=\"gzip\">" + cellsText(cells) + "</data></layer>";
}

// A layer whose first cell alone is filled, with GID 1. The count must be at least 1, because
// cells[0] is written unconditionally.
std::vector<uint32_t> oneTile(unsigned int count)
{
    std::vector<uint32_t> cells(count, 0);
    cells[0] = 1;
    return cells;
}

// A 64-pixel picture cut into 32-pixel tiles gives four tiles, so tileset a covers GIDs 1 to 4 and
// b covers 5 to 8. Tile ids are local to their tileset: id 1 in a is GID 1 + 1 = 2, the one GID
// with properties.
const char* const kTilesets =
    "<tileset firstgid=\"1\" name=\"a\" tilewidth=\"32\" tileheight=\"32\"><image source=\"tiles.png\"/>"
    "<tile id=\"1\"><property name=\"solid\" value=\"yes\"/></tile></tileset>"
    "<tileset firstgid=\"5\" name=\"b\" tilewidth=\"32\" tileheight=\"32\"><image source=\"tiles.png\"/></tileset>";

// The map is 20 by 10 cells in every test, while layers state their own size. The tilesets are
// placed ahead of the body so that they are known before any layer is read.
std::string mapXml(const std::string& body, const char* orientation = "orthogonal", int tileWidth = 32,
                   int tileHeight = 32)
{
    return std::string("<map version=\"1.0\" orientation=\"") + orientation
           + "\" width=\"20\" height=\"10\" tilewidth=\"" + std::to_string(tileWidth) + "\" tileheight=\""
           + std::to_string(tileHeight) + "\"><property name=\"area\" value=\"north\"/>" + kTilesets + body
           + "</map>";
}

// Tile maps load their tileset picture from a resource root of the test's own.
class TMXTiledMapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_HEADLESS_GL(gl);
        CCConfiguration::sharedConfiguration()->gatherGPUInfo();
        CCFileUtilsLinux::setResourceRoot(resources.path());
        resources.writeFile("maps/tiles.png", asText(particlekit::solidPng(64, ccc4(255, 255, 255, 255))));
        CCPoolManager::sharedPoolManager()->push();
    }

    // The pool goes first, releasing the autoreleased maps while the caches they use still exist.
    // The GL surface is a member, so it outlives this whole method.
    void TearDown() override
    {
        CCPoolManager::sharedPoolManager()->pop();
        spritekit::purgeSpriteSingletons();
        CCFileUtils::purgeFileUtils();
        CCFileUtilsLinux::setResourceRoot("");
        testkit::purgeEngine();
    }

    static std::string asText(const imagefixtures::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

    // The "maps" argument is the folder against which the tileset's tiles.png is looked up, which
    // is why SetUp writes maps/tiles.png.
    CCTMXTiledMap* load(const std::string& xml) { return CCTMXTiledMap::createWithXML(xml.c_str(), "maps"); }

    // Bottom left corner of the quad at an atlas index. The index counts quads, not cells, so
    // empty cells shift it.
    CCPoint cornerOfQuad(CCTMXLayer* layer, unsigned int index)
    {
        const ccV3F_C4B_T2F_Quad& quad = layer->getTextureAtlas()->getQuads()[index];
        return CCPoint(quad.bl.vertices.x, quad.bl.vertices.y);
    }

    testkit::HeadlessGL gl{spritekit::kSurfaceSide, spritekit::kSurfaceSide};
    testkit::TempDir resources;
};

TEST_F(TMXTiledMapTest, VisibleLayersBecomeChildrenInFileOrder)
{
    // Layer B is hidden and sits between two visible ones, so C must get tag 1 and not 2: only
    // layers that become children are numbered.
    CCTMXTiledMap* map = load(mapXml(layerXml("A", 10, 10, oneTile(100)) + layerXml("B", 2, 2, oneTile(4), " visible=\"0\"")
                                     + layerXml("C", 20, 5, oneTile(100))
                                     + "<objectgroup name=\"spawns\"><object name=\"hero\"/></objectgroup>"));
    ASSERT_NE(nullptr, map);
    ASSERT_EQ(2u, map->getChildrenCount());
    EXPECT_EQ(map->getChildByTag(0), map->layerNamed("A"));
    EXPECT_EQ(0, map->layerNamed("A")->getZOrder());
    EXPECT_EQ(map->getChildByTag(1), map->layerNamed("C"));
    EXPECT_EQ(1, map->layerNamed("C")->getZOrder());
    EXPECT_EQ(nullptr, map->layerNamed("B"));
    // Layer names are matched with case.
    EXPECT_EQ(nullptr, map->layerNamed("c"));
    // A covers 320 by 320 and C 640 by 160, so neither layer alone has this size. It is the larger
    // width with the larger height, and equals 20 by 10 cells of 32 pixels.
    EXPECT_TRUE(map->getContentSize().equals(CCSize(640, 320)));
    EXPECT_STREQ("north", map->propertyNamed("area")->getCString());
    EXPECT_NE(nullptr, map->propertiesForGID(2));
    EXPECT_EQ(nullptr, map->propertiesForGID(3));
    ASSERT_NE(nullptr, map->objectGroupNamed("spawns"));
    EXPECT_NE(nullptr, map->objectGroupNamed("spawns")->objectNamed("hero"));
    EXPECT_EQ(nullptr, map->objectGroupNamed("other"));
    EXPECT_ENGINE_ASSERT(map->layerNamed(""), "Invalid layer name!");
}

// Quads follow cell order, and the atlas indices of tile sprites follow every edit.
TEST_F(TMXTiledMapTest, EditsKeepQuadsInCellOrder)
{
    // Cells 0 and 2 are filled, so they own quads 0 and 1. Cell 2 also carries flags, which must
    // come back apart from its GID 2.
    CCTMXTiledMap* map = load(mapXml(layerXml("row", 4, 1, { 1, 0, 2 | kCCTMXTileHorizontalFlag | kCCTMXTileVerticalFlag, 0 })));
    ASSERT_NE(nullptr, map);
    CCTMXLayer* layer = map->layerNamed("row");
    CCTextureAtlas* atlas = layer->getTextureAtlas();
    ASSERT_EQ(2u, atlas->getTotalQuads());
    EXPECT_EQ(0.0f, cornerOfQuad(layer, 0).x);

    ccTMXTileFlags_ flags;
    EXPECT_EQ(2u, layer->tileGIDAt(CCPoint(2, 0), &flags));
    EXPECT_EQ(kCCTMXTileHorizontalFlag | kCCTMXTileVerticalFlag, static_cast<unsigned int>(flags));

    // Asking for a tile makes its sprite a child of the layer, and a second call must return that
    // same sprite. An empty cell gives null.
    CCSprite* sprite = layer->tileAt(CCPoint(2, 0));
    ASSERT_NE(nullptr, sprite);
    EXPECT_EQ(sprite, layer->tileAt(CCPoint(2, 0)));
    EXPECT_EQ(nullptr, layer->tileAt(CCPoint(1, 0)));
    EXPECT_EQ(1u, sprite->getAtlasIndex());

    // Cell 1 lies between the filled cells, so its quad is inserted at index 1 and the sprite of
    // cell 2 moves from 1 to 2.
    layer->setTileGID(3, CCPoint(1, 0));
    EXPECT_EQ(3u, atlas->getTotalQuads());
    EXPECT_EQ(2u, sprite->getAtlasIndex());
    EXPECT_EQ(32.0f, cornerOfQuad(layer, 1).x);

    // Replacing a filled cell reuses its quad, so the count stays at 3.
    layer->setTileGID(4, CCPoint(1, 0));
    EXPECT_EQ(3u, atlas->getTotalQuads());
    EXPECT_EQ(4u, layer->tileGIDAt(CCPoint(1, 0)));

    // Removing the first quad shifts the later ones down, and the sprite's index goes from 2 back
    // to 1.
    layer->removeTileAt(CCPoint(0, 0));
    EXPECT_EQ(2u, atlas->getTotalQuads());
    EXPECT_EQ(1u, sprite->getAtlasIndex());
    // Writing GID 0 into a cell that is already empty changes nothing.
    layer->setTileGID(0, CCPoint(0, 0));
    EXPECT_EQ(2u, atlas->getTotalQuads());

    // This cell has a live sprite, so child, quad and GID must all go together. Cell 1 is then the
    // one filled cell left.
    layer->removeTileAt(CCPoint(2, 0));
    EXPECT_EQ(0u, layer->getChildrenCount());
    EXPECT_EQ(1u, atlas->getTotalQuads());
    EXPECT_EQ(0u, layer->tileGIDAt(CCPoint(2, 0)));

    layer->releaseMap();
    EXPECT_ENGINE_ASSERT(layer->tileGIDAt(CCPoint(0, 0)), "TMXLayer: the tiles map has been released");
}

TEST_F(TMXTiledMapTest, TileCellsArePlacedByOrientation)
{
    CCTMXLayer* ortho = load(mapXml(layerXml("l", 10, 10, oneTile(100))))->layerNamed("l");
    // Row 0 is the top row while y grows upwards: (10 - 0 - 1) * 32 = 288.
    EXPECT_TRUE(ortho->positionAt(CCPoint(0, 0)).equals(CCPoint(0, 288)));
    CCTMXLayer* iso = load(mapXml(layerXml("l", 10, 10, oneTile(100)), "isometric", 64, 32))->layerNamed("l");
    // Cells are 64 by 32 here. The top cell lies 9 half widths to the right, 9 * 32 = 288, and 18
    // half heights up, 18 * 16 = 288.
    EXPECT_TRUE(iso->positionAt(CCPoint(0, 0)).equals(CCPoint(288, 288)));
    CCTMXLayer* hex = load(mapXml(layerXml("l", 10, 10, oneTile(100)), "hexagonal"))->layerNamed("l");
    // Odd columns hang half a tile, 16 pixels, below the even ones.
    EXPECT_EQ(hex->positionAt(CCPoint(0, 0)).y - 16, hex->positionAt(CCPoint(1, 0)).y);
    EXPECT_EQ(hex->positionAt(CCPoint(0, 0)).y, hex->positionAt(CCPoint(2, 0)).y);
    // Columns run from 0 to 9, so 10 is the first one outside.
    EXPECT_ENGINE_ASSERT(ortho->tileGIDAt(CCPoint(10, 0)), "TMXLayer: invalid position");
}

// GIDs from two tilesets in one layer are refused: no quad is cut from the wrong picture.
TEST_F(TMXTiledMapTest, LayerReachingIntoAnotherTilesetIsLeftEmpty)
{
    testkit::LogCapture log;
    // In "mixed", GID 1 belongs to tileset a and 6 to b. In "first", 4 is the last GID of a, so
    // that layer is accepted and shows where the limit lies.
    CCTMXTiledMap* map = load(mapXml(layerXml("mixed", 2, 1, { 1, 6 }) + layerXml("first", 2, 1, { 1, 4 })));
    ASSERT_NE(nullptr, map);
    EXPECT_TRUE(log.contains("Engine2d: Assert failed: TMX: Only 1 tileset per layer is supported"));
    EXPECT_EQ(0u, map->layerNamed("mixed")->getTextureAtlas()->getTotalQuads());
    EXPECT_EQ(0u, map->layerNamed("mixed")->tileGIDAt(CCPoint(0, 0)));
    EXPECT_EQ(2u, map->layerNamed("first")->getTextureAtlas()->getTotalQuads());
}

TEST_F(TMXTiledMapTest, MapsWithoutTilesOrTilesetsAreHandled)
{
    testkit::LogCapture log;
    // With zeros alone there is no GID from which to pick a tileset, so the layer is dropped with
    // a warning while the map itself still loads.
    CCTMXTiledMap* map = load(mapXml(layerXml("empty", 2, 1, { 0, 0 })));
    ASSERT_NE(nullptr, map);
    EXPECT_EQ(0u, map->getChildrenCount());
    EXPECT_TRUE(log.contains("Engine2d: Warning: TMX Layer 'empty' has no tiles"));

    EXPECT_EQ(nullptr, CCTMXTiledMap::createWithXML("<map version=\"1.0\"/>", "maps"));
    EXPECT_TRUE(log.contains("Engine2d: Assert failed: TMXTiledMap: Map not found. Please check the filename."));
    EXPECT_EQ(nullptr, CCTMXTiledMap::create("maps/missing.tmx"));
}

// A number in cc_vertexz applies to the tiles as it stands, while "automatic" derives the value
// from the row.
TEST_F(TMXTiledMapTest, VertexZComesFromTheLayerProperty)
{
    CCTMXTiledMap* map = load(mapXml(
        "<layer name=\"fixed\" width=\"2\" height=\"1\"><properties><property name=\"cc_vertexz\" value=\"-5\"/>"
        "</properties><data encoding=\"base64\" compression=\"gzip\">" + cellsText({ 1, 2 }) + "</data></layer>"
        "<layer name=\"auto\" width=\"1\" height=\"10\"><properties><property name=\"cc_vertexz\" value=\"automatic\"/>"
        "</properties><data encoding=\"base64\" compression=\"gzip\">" + cellsText(oneTile(10)) + "</data></layer>"));
    ASSERT_NE(nullptr, map);
    EXPECT_EQ(-5.0f, map->layerNamed("fixed")->tileAt(CCPoint(1, 0))->getVertexZ());
    CCTMXLayer* automatic = map->layerNamed("auto");
    // The value is -(height - row): row 0 of 10 gives -10 and row 9 gives -1, so lower rows come
    // out nearer.
    EXPECT_EQ(-10.0f, automatic->tileAt(CCPoint(0, 0))->getVertexZ());
    // oneTile left row 9 empty, so it has to be filled before tileAt can return a sprite.
    automatic->setTileGID(1, CCPoint(0, 9));
    EXPECT_EQ(-1.0f, automatic->tileAt(CCPoint(0, 9))->getVertexZ());
}

// Each tile's quad shows its own tile of the picture: 64 pixels hold two tiles a row.
TEST_F(TMXTiledMapTest, QuadsShowTheirTilesOfThePicture)
{
    CCTMXLayer* layer = load(mapXml(layerXml("row", 2, 1, { 2, 3 })))->layerNamed("row");
    const ccV3F_C4B_T2F_Quad* quads = layer->getTextureAtlas()->getQuads();
    // GID 2 is the second tile of the top row, so u runs from 0.5 to 1 at v 0. GID 3 starts the
    // second row, at u 0 and v 0.5.
    EXPECT_FLOAT_EQ(0.5f, quads[0].tl.texCoords.u);
    EXPECT_FLOAT_EQ(1.0f, quads[0].tr.texCoords.u);
    EXPECT_FLOAT_EQ(0.0f, quads[0].tl.texCoords.v);
    EXPECT_FLOAT_EQ(0.0f, quads[1].tl.texCoords.u);
    EXPECT_FLOAT_EQ(0.5f, quads[1].tl.texCoords.v);
}

TEST_F(TMXTiledMapTest, TileSpritesLeaveOnlyThroughTheirCells)
{
    // GIDs 5 and 6 tie the layer to tileset b, which starts at 5; this makes GID 3 invalid in the
    // last check.
    CCTMXLayer* layer = load(mapXml(layerXml("row", 2, 1, { 5, 6 })))->layerNamed("row");
    EXPECT_ENGINE_ASSERT(layer->addChild(CCSprite::create(), 0, 0),
                         "addChild: is not supported on CCTMXLayer. Instead use setTileGID:at:/tileAt:");
    EXPECT_EQ(0u, layer->getChildrenCount());
    // Removing null is accepted and does nothing. Removing a real tile sprite also clears its cell
    // and its quad.
    layer->removeChild(nullptr, true);
    layer->removeChild(layer->tileAt(CCPoint(1, 0)), true);
    EXPECT_EQ(0u, layer->getChildrenCount());
    EXPECT_EQ(0u, layer->tileGIDAt(CCPoint(1, 0)));
    EXPECT_EQ(1u, layer->getTextureAtlas()->getTotalQuads());
    EXPECT_ENGINE_ASSERT(layer->setTileGID(3, CCPoint(0, 0)), "TMXLayer: invalid gid");
}

// The flags given to a cell and the rotation in degrees and mirroring expected on its sprite.
struct FlipCase
{
    const char* name;
    unsigned int flags;
    float rotation;
    bool flipX;
    bool flipY;
};

// GoogleTest finds this by argument type and prints the case name instead of the raw bytes of the
// struct.
void PrintTo(const FlipCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class TMXTileFlipTest : public TMXTiledMapTest, public ::testing::WithParamInterface<FlipCase>
{
};

TEST_P(TMXTileFlipTest, FlagsTurnAndMirrorTheTileSprite)
{
    CCTMXLayer* layer = load(mapXml(layerXml("row", 2, 1, { 1, 2 })))->layerNamed("row");
    CCSprite* sprite = layer->tileAt(CCPoint(0, 0));
    // The sprite was fetched beforehand and the GID stays 1, so this checks that an existing
    // sprite is updated in place.
    layer->setTileGID(1, CCPoint(0, 0), static_cast<ccTMXTileFlags_>(GetParam().flags));
    EXPECT_EQ(GetParam().rotation, sprite->getRotation());
    EXPECT_EQ(GetParam().flipX, sprite->isFlipX());
    EXPECT_EQ(GetParam().flipY, sprite->isFlipY());
    ccTMXTileFlags_ flags;
    EXPECT_EQ(1u, layer->tileGIDAt(CCPoint(0, 0), &flags));
    EXPECT_EQ(GetParam().flags, static_cast<unsigned int>(flags));
}

// A diagonal flag swaps the top right and bottom left corners, which a sprite shows as a mirror
// plus a turn. For the flag alone, flipX takes top right to top left, and 270 degrees clockwise
// takes that to bottom left. Case names become part of the test names, so they use letters and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Flags, TMXTileFlipTest,
    ::testing::Values(
        FlipCase{ "horizontal", kCCTMXTileHorizontalFlag, 0, true, false },
        FlipCase{ "vertical", kCCTMXTileVerticalFlag, 0, false, true },
        FlipCase{ "diagonal_horizontal", kCCTMXTileDiagonalFlag | kCCTMXTileHorizontalFlag, 90, false, false },
        FlipCase{ "diagonal_vertical", kCCTMXTileDiagonalFlag | kCCTMXTileVerticalFlag, 270, false, false },
        FlipCase{ "diagonal_both", kCCFlipedAll, 90, true, false },
        FlipCase{ "diagonal_alone", kCCTMXTileDiagonalFlag, 270, true, false }),
    [](const ::testing::TestParamInfo<FlipCase>& info) { return std::string(info.param.name); });


} // namespace
