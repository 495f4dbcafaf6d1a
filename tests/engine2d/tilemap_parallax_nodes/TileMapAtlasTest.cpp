/*
 * Writes small TGA maps and a tile picture into a temporary resource root, builds CCTileMapAtlas
 * nodes from them and checks the resulting quads and cells. A pixel's red value selects the tile,
 * and red 0 leaves the cell without a quad. TileMapAtlasTest holds the common setup with a 4 by 2
 * map, and the helpers read positions and texture coordinates from the atlas.
 * TileMapAtlasRefusalTest feeds missing or unsuitable maps through the same setup and expects null
 * plus a log line.
 */
#include <gtest/gtest.h>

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
#include "cocoa/CCPoolManager.h"
#include "platform/CCFileUtils.h"
#include "platform/linux/CCFileUtilsLinux.h"
#include "textures/CCTextureAtlas.h"
#include "tilemap_parallax_nodes/CCTileMapAtlas.h"

using namespace engine2d;

namespace {

// An uncompressed true-colour TGA, rows bottom first; each pixel is given as R, G, B and
// written in the file's B, G, R order (a fourth byte, alpha, for 32-bit files).
std::string tgaFile(int width, int height, const std::vector<ccColor3B>& pixels, int depth = 24)
{
    // The header is 18 bytes and starts zeroed, so fields not set below stay 0. Type 2 means
    // uncompressed true colour. Width and height are 16-bit fields with the low byte first, and
    // only that byte is set, so each must stay below 256.
    std::string bytes(18, '\0');
    bytes[2] = 2;
    bytes[12] = static_cast<char>(width);
    bytes[14] = static_cast<char>(height);
    bytes[16] = static_cast<char>(depth);
    for (const ccColor3B& pixel : pixels)
    {
        bytes += static_cast<char>(pixel.b);
        bytes += static_cast<char>(pixel.g);
        bytes += static_cast<char>(pixel.r);
        if (depth == 32)
        {
            bytes += '\xff';
        }
    }
    return bytes;
}

// Green and blue are offset by 10 and 20 so that swapped channels show up: red(1) is 1, 11, 21.
ccColor3B red(unsigned char r)
{
    return ccc3(r, static_cast<unsigned char>(r + 10), static_cast<unsigned char>(r + 20));
}

// Red bytes, bottom row first: 0 1 0 2 / 3 0 0 0.
const std::vector<ccColor3B> kMap = { red(0), red(1), red(0), red(2), red(3), red(0), red(0), red(0) };

class TileMapAtlasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_HEADLESS_GL(gl);
        CCConfiguration::sharedConfiguration()->gatherGPUInfo();
        CCFileUtilsLinux::setResourceRoot(resources.path());
        const imagefixtures::Bytes png = particlekit::solidPng(64, ccc4(255, 255, 255, 255));
        resources.writeFile("tiles.png", std::string(png.begin(), png.end()));
        resources.writeFile("map.tga", tgaFile(4, 2, kMap));
        CCPoolManager::sharedPoolManager()->push();
    }

    // The pool is popped before the caches are purged, so the nodes are released while their
    // textures can still be looked up.
    void TearDown() override
    {
        CCPoolManager::sharedPoolManager()->pop();
        spritekit::purgeSpriteSingletons();
        CCFileUtils::purgeFileUtils();
        CCFileUtilsLinux::setResourceRoot("");
        testkit::purgeEngine();
    }

    // Bottom left corner of a quad, in the node's own coordinates.
    static CCPoint corner(CCTileMapAtlas* atlas, unsigned int index)
    {
        const ccV3F_C4B_T2F_Quad& quad = atlas->getTextureAtlas()->getQuads()[index];
        return CCPoint(quad.bl.vertices.x, quad.bl.vertices.y);
    }

    // Top left texture coordinates tell which tile of the picture a quad shows.
    static CCPoint topLeftTexCoords(CCTileMapAtlas* atlas, unsigned int index)
    {
        const ccV3F_C4B_T2F_Quad& quad = atlas->getTextureAtlas()->getQuads()[index];
        return CCPoint(quad.tl.texCoords.u, quad.tl.texCoords.v);
    }

    testkit::HeadlessGL gl{spritekit::kSurfaceSide, spritekit::kSurfaceSide};
    testkit::TempDir resources;
};

// Columns are visited before rows: cell (0, 1) comes before (1, 0).
TEST_F(TileMapAtlasTest, OneQuadPerFilledCellInColumnOrder)
{
    CCTileMapAtlas* atlas = CCTileMapAtlas::create("tiles.png", "map.tga", 16, 16);
    ASSERT_NE(nullptr, atlas);
    // Five of the eight pixels have red 0, which leaves three quads.
    EXPECT_EQ(3u, atlas->getQuadsToDraw());
    EXPECT_EQ(3u, atlas->getTextureAtlas()->getTotalQuads());
    // Quad 0 is cell (0, 1), one 16-pixel row up; quads 1 and 2 are cells (1, 0) and (3, 0), at x
    // 16 and 48.
    EXPECT_TRUE(corner(atlas, 0).equals(CCPoint(0, 16)));
    EXPECT_TRUE(corner(atlas, 1).equals(CCPoint(16, 0)));
    EXPECT_TRUE(corner(atlas, 2).equals(CCPoint(48, 0)));
    // The 64-pixel picture holds four 16-pixel tiles a row. Cell (0, 1) has red 3, so u is 3 / 4 =
    // 0.75; cell (1, 0) has red 1, giving 0.25.
    EXPECT_TRUE(topLeftTexCoords(atlas, 0).equals(CCPoint(0.75f, 0)));
    EXPECT_TRUE(topLeftTexCoords(atlas, 1).equals(CCPoint(0.25f, 0)));
    EXPECT_TRUE(atlas->getContentSize().equals(CCSize(64, 32)));
    // All three channels are compared, which would expose blue and red being read in file order.
    const ccColor3B cell = atlas->tileAt(CCPoint(1, 0));
    EXPECT_EQ(1, cell.r);
    EXPECT_EQ(11, cell.g);
    EXPECT_EQ(21, cell.b);
}

TEST_F(TileMapAtlasTest, SetTileRewritesOnlyFilledCells)
{
    CCTileMapAtlas* atlas = CCTileMapAtlas::create("tiles.png", "map.tga", 16, 16);
    ASSERT_NE(nullptr, atlas);
    // Tile 5 is in column 5 % 4 = 1 and row 5 / 4 = 1, hence 0.25 in both directions. Quad 1
    // belongs to cell (1, 0) and keeps its position.
    atlas->setTile(ccc3(5, 0, 0), CCPoint(1, 0));
    EXPECT_EQ(5, atlas->tileAt(CCPoint(1, 0)).r);
    EXPECT_TRUE(topLeftTexCoords(atlas, 1).equals(CCPoint(0.25f, 0.25f)));
    EXPECT_TRUE(corner(atlas, 1).equals(CCPoint(16, 0)));

    testkit::LogCapture log;
    // An empty cell has no quad to rewrite, so the request is logged and both the cell and the
    // quad count stay as they were.
    atlas->setTile(ccc3(7, 0, 0), CCPoint(0, 0));
    EXPECT_TRUE(log.contains("Engine2d: Value.r must be non 0."));
    EXPECT_EQ(0, atlas->tileAt(CCPoint(0, 0)).r);
    EXPECT_EQ(3u, atlas->getTextureAtlas()->getTotalQuads());

    // Red 0 means "no tile", so it cannot be written into a filled cell. The position checks after
    // it cover both sides: rows are 0 and 1, so 2 is already outside.
    EXPECT_ENGINE_ASSERT(atlas->setTile(ccc3(0, 1, 1), CCPoint(1, 0)), "R component must be non 0");
    EXPECT_ENGINE_ASSERT(atlas->tileAt(CCPoint(-1, 0)), "Invalid position.x");
    EXPECT_ENGINE_ASSERT(atlas->setTile(ccc3(1, 0, 0), CCPoint(0, -1)), "Invalid position.y");
    EXPECT_ENGINE_ASSERT(atlas->tileAt(CCPoint(0, 2)), "Invalid position.y");
}

TEST_F(TileMapAtlasTest, ReleasedMapKeepsItsQuadsButAnswersNoCells)
{
    CCTileMapAtlas* atlas = CCTileMapAtlas::create("tiles.png", "map.tga", 16, 16);
    ASSERT_NE(nullptr, atlas);
    // The quads live in the texture atlas and the cells in the loaded map, so releasing the map
    // leaves the picture drawable.
    atlas->releaseMap();
    EXPECT_EQ(3u, atlas->getTextureAtlas()->getTotalQuads());
    EXPECT_ENGINE_ASSERT(atlas->tileAt(CCPoint(1, 0)), "tgaInfo must not be nil");
    EXPECT_ENGINE_ASSERT(atlas->setTile(ccc3(1, 0, 0), CCPoint(1, 0)), "tgaInfo must not be nil");
}

// One map that cannot be used, and the log line expected for it. An empty mapBytes stands for a
// file that is never written. The bytes are a std::string because the header contains zero bytes,
// which would end a C string.
struct RefusedMapCase
{
    const char* name;
    std::string mapBytes;
    int tileWidth;
    const char* logLine;
};

void PrintTo(const RefusedMapCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class TileMapAtlasRefusalTest : public TileMapAtlasTest, public ::testing::WithParamInterface<RefusedMapCase>
{
};

TEST_P(TileMapAtlasRefusalTest, NoNodeIsBuilt)
{
    // When this is skipped, other.tga does not exist in this test's own directory.
    if (!GetParam().mapBytes.empty())
    {
        resources.writeFile("other.tga", GetParam().mapBytes);
    }
    testkit::LogCapture log;
    EXPECT_EQ(nullptr, CCTileMapAtlas::create("tiles.png", "other.tga", GetParam().tileWidth, 16));
    EXPECT_TRUE(log.contains(GetParam().logLine)) << GetParam().logLine;
}

// The full map is 18 + 8 * 3 = 42 bytes, so cutting it at 30 keeps the header and four of the
// eight pixels. In the last case the map itself is good, but a 64-pixel picture has no whole tile
// 128 pixels wide.
INSTANTIATE_TEST_SUITE_P(
    Maps, TileMapAtlasRefusalTest,
    ::testing::Values(
        RefusedMapCase{ "missing", "", 16, "Engine2d: Assert failed: TileMapAtlasLoadTGA : TileMapAtlas cannot load TGA file" },
        RefusedMapCase{ "truncated", tgaFile(4, 2, kMap).substr(0, 30), 16,
                        "Engine2d: Assert failed: TileMapAtlasLoadTGA : TileMapAtlas cannot load TGA file" },
        RefusedMapCase{ "thirty_two_bit", tgaFile(4, 2, kMap, 32), 16,
                        "Engine2d: TileMapAtlas: other.tga is a 32-bit TGA; maps are 24-bit" },
        RefusedMapCase{ "tile_wider_than_the_image", tgaFile(4, 2, kMap), 128,
                        "Engine2d: TileMapAtlas: the tile image tiles.png is narrower than one tile" }),
    [](const ::testing::TestParamInfo<RefusedMapCase>& info) { return std::string(info.param.name); });

} // namespace
