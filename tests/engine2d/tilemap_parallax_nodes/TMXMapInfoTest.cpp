/*
 * Feeds small TMX documents to CCTMXMapInfo and checks the layers, tilesets, object groups and
 * properties that it builds from them. Helper functions assemble the XML and encode the tile data,
 * mostly from a string and in two tests from files below a temporary resource root. Damaged or
 * misplaced elements must cost only their own record: the map is still returned and the log says
 * what was skipped. The last suite needs no XML and checks how a tileset turns a tile's gid into a
 * rectangle of its image.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "ParticleTestKit.h"
#include "TempDir.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCDictionary.h"
#include "cocoa/CCPoolManager.h"
#include "cocoa/CCString.h"
#include "platform/CCFileUtils.h"
#include "platform/linux/CCFileUtilsLinux.h"
#include "tilemap_parallax_nodes/CCTMXLayerInfo.h"
#include "tilemap_parallax_nodes/CCTMXMapInfo.h"
#include "tilemap_parallax_nodes/CCTMXObjectGroup.h"
#include "tilemap_parallax_nodes/CCTMXTilesetInfo.h"

using namespace engine2d;

namespace {

// Cells of a 2 x 2 layer, 16 bytes in all. The third one has its highest bit set, which shows that
// decoding keeps the flag bits instead of masking them.
const std::vector<uint32_t> kCells = { 1, 0, 0x80000002u, 3 };

// Writes each cell low byte first whatever the machine's order: 0x80000002 becomes 02 00 00 80.
imagefixtures::Bytes bytesOf(const std::vector<uint32_t>& cells)
{
    imagefixtures::Bytes bytes;
    for (uint32_t cell : cells)
    {
        for (int shift = 0; shift < 32; shift += 8)
        {
            bytes.push_back(static_cast<unsigned char>(cell >> shift));
        }
    }
    return bytes;
}

// The layer is fixed at 2 x 2, so it needs 16 bytes of tile data. An empty compression leaves the
// attribute out altogether. The payload is set between line breaks and spaces, which the decoder
// has to tolerate. Text in extra goes straight into the tag and must begin with a space.
std::string layerXml(const std::string& name, const std::string& compression, const std::string& payload,
                     const std::string& extra = "")
{
    const std::string attribute = compression.empty() ? "" : " compression=\"" + compression + "\"";
    return "<layer name=\"" + name + "\" width=\"2\" height=\"2\"" + extra + "><data encoding=\"base64\"" + attribute
           + ">\n   " + payload + "\n  </data></layer>";
}

// Any name other than gzip or zlib gives plain base64, so an unknown compression is not reported
// here.
std::string encoded(const std::string& compression, const std::vector<uint32_t>& cells)
{
    const imagefixtures::Bytes raw = bytesOf(cells);
    if (compression == "gzip")
    {
        return particlekit::base64(particlekit::gzipped(raw));
    }
    if (compression == "zlib")
    {
        return particlekit::base64(particlekit::zlibbed(raw));
    }
    return particlekit::base64(raw);
}

// Tile id 3 with firstgid 5 makes the tile's properties appear under gid 5 + 3 = 8.
const char* const kTileset =
    "<tileset firstgid=\"5\" name=\"ground\" tilewidth=\"32\" tileheight=\"16\" spacing=\"2\" margin=\"1\">"
    "<image source=\"tiles.png\" width=\"64\" height=\"64\"/>"
    "<tile id=\"3\"><properties><property name=\"kind\" value=\"rock\"/></properties></tile></tileset>";

// The map is 10 x 10 tiles of 32 pixels, so 320 pixels high; the expected object heights depend on
// that number.
std::string mapXml(const std::string& body, const std::string& head = "version=\"1.0\" orientation=\"orthogonal\"")
{
    return "<?xml version=\"1.0\"?>\n<map " + head + " width=\"10\" height=\"10\" tilewidth=\"32\" tileheight=\"32\">"
           + body + "</map>";
}

// The count comes from the layer's own size, so a layer without tiles has to be caught first; it
// gives an empty list.
std::vector<uint32_t> tilesOf(CCTMXLayerInfo* layer)
{
    if (!layer->m_pTiles)
    {
        return {};
    }
    const unsigned int count = static_cast<unsigned int>(layer->m_tLayerSize.width * layer->m_tLayerSize.height);
    return std::vector<uint32_t>(layer->m_pTiles, layer->m_pTiles + count);
}

// The cast of a null object gives null as well, so a missing key reads as "<missing>" and stays
// distinct from a value that is present but empty.
std::string textAt(CCDictionary* dictionary, const char* key)
{
    CCString* text = dynamic_cast<CCString*>(dictionary->objectForKey(key));
    return text ? text->getCString() : "<missing>";
}

class TMXMapInfoTest : public ::testing::Test
{
protected:
    // Each test gets its own pool and resource root; TearDown undoes both, so no path or cached
    // file utility reaches the next test.
    void SetUp() override
    {
        CCPoolManager::sharedPoolManager()->push();
        CCFileUtilsLinux::setResourceRoot(resources.path());
    }

    void TearDown() override
    {
        CCPoolManager::sharedPoolManager()->pop();
        CCFileUtils::purgeFileUtils();
        CCFileUtilsLinux::setResourceRoot("");
    }

    // The tests use the returned map without retaining or releasing it.
    CCTMXMapInfo* parse(const std::string& xml, const char* resourcePath = "")
    {
        return CCTMXMapInfo::formatWithXML(xml.c_str(), resourcePath);
    }

    CCTMXLayerInfo* layerAt(CCTMXMapInfo* info, unsigned int index)
    {
        return static_cast<CCTMXLayerInfo*>(info->getLayers()->objectAtIndex(index));
    }

    testkit::TempDir resources;
};

TEST_F(TMXMapInfoTest, MapTilesetAndLayerAttributesLandInTheirRecords)
{
    testkit::LogCapture log;
    CCTMXMapInfo* info = parse(mapXml(
        std::string("<properties><property name=\"music\" value=\"calm\"/></properties>") + kTileset
            + layerXml("half", "", encoded("", kCells), " opacity=\"0.5\" visible=\"false\" x=\"3\" y=\"4\"")
            + layerXml("hidden", "", encoded("", kCells), " visible=\"0\" opacity=\"1\"")
            + layerXml("plain", "", encoded("", kCells)),
        "version=\"1.1\" orientation=\"isometric\""), "maps");
    ASSERT_NE(nullptr, info);
    // An unsupported version is only logged; the remaining checks show that the map is parsed all
    // the same.
    EXPECT_TRUE(log.contains("Engine2d: TMXFormat: Unsupported TMX version: 1.1"));
    EXPECT_EQ(CCTMXOrientationIso, info->getOrientation());
    EXPECT_TRUE(info->getMapSize().equals(CCSize(10, 10)));
    EXPECT_EQ("calm", textAt(info->getProperties(), "music"));

    CCTMXTilesetInfo* tileset = static_cast<CCTMXTilesetInfo*>(info->getTilesets()->objectAtIndex(0));
    EXPECT_EQ("ground", tileset->m_sName);
    EXPECT_EQ(5u, tileset->m_uFirstGid);
    EXPECT_EQ(2u, tileset->m_uSpacing);
    EXPECT_EQ(1u, tileset->m_uMargin);
    EXPECT_TRUE(tileset->m_tTileSize.equals(CCSize(32, 16)));
    EXPECT_EQ("maps/tiles.png", tileset->m_sSourceImage);
    // The key is the gid, not the id written in the file: 5 + 3 = 8.
    CCDictionary* tile = static_cast<CCDictionary*>(info->getTileProperties()->objectForKey(8));
    ASSERT_NE(nullptr, tile);
    EXPECT_EQ("rock", textAt(tile, "kind"));

    ASSERT_EQ(3u, info->getLayers()->count());
    // The opacity is scaled by 255 and cut, not rounded: 0.5 gives 127.5, hence 127. A layer
    // without the attribute gets 255.
    EXPECT_EQ(127, layerAt(info, 0)->m_cOpacity);
    // The attribute is read as a number, so the word "false" leaves the layer visible and only the
    // "0" of the second layer hides it.
    EXPECT_TRUE(layerAt(info, 0)->m_bVisible);
    EXPECT_TRUE(layerAt(info, 0)->m_tOffset.equals(CCPoint(3, 4)));
    EXPECT_FALSE(layerAt(info, 1)->m_bVisible);
    EXPECT_EQ(255, layerAt(info, 1)->m_cOpacity);
    EXPECT_EQ(255, layerAt(info, 2)->m_cOpacity);
    EXPECT_EQ(kCells, tilesOf(layerAt(info, 2)));
}

// The separator is added by the parser: "maps" and "a.png" give "maps/a.png", while an empty
// resource path adds nothing.
TEST_F(TMXMapInfoTest, ImagePathsFollowTheResourcePath)
{
    const std::string body = "<tileset firstgid=\"1\"><image source=\"a.png\"/></tileset>";
    CCTMXTilesetInfo* bare = static_cast<CCTMXTilesetInfo*>(parse(mapXml(body), "")->getTilesets()->objectAtIndex(0));
    CCTMXTilesetInfo* inMaps = static_cast<CCTMXTilesetInfo*>(parse(mapXml(body), "maps")->getTilesets()->objectAtIndex(0));
    EXPECT_EQ("a.png", bare->m_sSourceImage);
    EXPECT_EQ("maps/a.png", inMaps->m_sSourceImage);
}

// The compression of two consecutive layers, where an empty string means plain base64. The order
// matters, since the cases look for state left over from the first layer.
struct EncodingCase
{
    const char* name;
    const char* first;
    const char* second;
};

void PrintTo(const EncodingCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

// Derives from the fixture as well as the parameter interface, so that parse() and layerAt() are
// available.
class TMXDataEncodingTest : public TMXMapInfoTest, public ::testing::WithParamInterface<EncodingCase>
{
};

// Each data element is read by its own encoding, whatever the layers before it used.
TEST_P(TMXDataEncodingTest, EveryLayerDecodesToItsCells)
{
    // Differs from kCells in every cell but has the same length, so tiles taken over from the
    // first layer cannot pass for these.
    const std::vector<uint32_t> second = { 7, 7, 0, 0x40000009u };
    CCTMXMapInfo* info = parse(mapXml(layerXml("one", GetParam().first, encoded(GetParam().first, kCells))
                                      + layerXml("two", GetParam().second, encoded(GetParam().second, second))));
    ASSERT_NE(nullptr, info);
    EXPECT_EQ(kCells, tilesOf(layerAt(info, 0)));
    EXPECT_EQ(second, tilesOf(layerAt(info, 1)));
}

INSTANTIATE_TEST_SUITE_P(Encodings, TMXDataEncodingTest,
                         ::testing::Values(EncodingCase{ "plain_then_plain", "", "" },
                                           EncodingCase{ "gzip_then_plain", "gzip", "" },
                                           EncodingCase{ "zlib_then_plain", "zlib", "" },
                                           EncodingCase{ "plain_then_gzip", "", "gzip" },
                                           EncodingCase{ "zlib_then_gzip", "zlib", "gzip" }),
                         [](const ::testing::TestParamInfo<EncodingCase>& info) { return std::string(info.param.name); });

// The layer is complete XML, because some cases need a size or an encoding that layerXml() cannot
// produce.
struct RefusedDataCase
{
    const char* name;
    std::string layer;
    const char* logLine;
};

void PrintTo(const RefusedDataCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class TMXRefusedDataTest : public TMXMapInfoTest, public ::testing::WithParamInterface<RefusedDataCase>
{
};

// Data a layer cannot be read from leaves it without tiles; nothing reads past the bytes.
TEST_P(TMXRefusedDataTest, LayerGetsNoTiles)
{
    testkit::LogCapture log;
    CCTMXMapInfo* info = parse(mapXml(GetParam().layer));
    // The map itself must survive; only the layer goes without tiles.
    ASSERT_NE(nullptr, info);
    EXPECT_EQ(nullptr, layerAt(info, 0)->m_pTiles);
    EXPECT_TRUE(log.contains(GetParam().logLine)) << GetParam().logLine;
}

// Three cells make 12 bytes where the 2 x 2 layer needs 16, once as plain data and once after
// inflating. In broken_zlib the data is labelled zlib but was never compressed. The 200 x 200
// layer has 40000 cells, above the limit of 16384, and is refused for its size although its data
// is short too. At 1.5 x 2 the product is a whole 3 and far below the limit, so the width itself
// has to be checked.
INSTANTIATE_TEST_SUITE_P(
    Data, TMXRefusedDataTest,
    ::testing::Values(
        RefusedDataCase{ "short_plain", layerXml("s", "", encoded("", { 1, 2, 3 })),
                         "Engine2d: TMXFormat: layer 's' has 12 bytes of tile data, 16 are needed" },
        RefusedDataCase{ "short_gzip", layerXml("s", "gzip", encoded("gzip", { 1, 2, 3 })),
                         "Engine2d: TMXFormat: layer 's' inflates to 12 bytes of tile data, 16 are needed" },
        RefusedDataCase{ "broken_zlib", layerXml("s", "zlib", encoded("", kCells)),
                         "Engine2d: TiledMap: inflate data error" },
        RefusedDataCase{ "undecodable", layerXml("s", "", "A="), "Engine2d: TiledMap: decode data error" },
        RefusedDataCase{ "unknown_compression", layerXml("s", "bzip2", encoded("", kCells)),
                         "Engine2d: Assert failed: TMX: unsupported compression method" },
        RefusedDataCase{ "csv", "<layer name=\"c\" width=\"2\" height=\"2\"><data encoding=\"csv\">1,0,2,3</data></layer>",
                         "Engine2d: Assert failed: TMX tile map: Only base64 and/or gzip/zlib maps are supported" },
        RefusedDataCase{ "too_many_cells",
                         "<layer name=\"big\" width=\"200\" height=\"200\"><data encoding=\"base64\">"
                             + encoded("", kCells) + "</data></layer>",
                         "Engine2d: TMXFormat: layer 'big' of 200 x 200 cells is not supported (at most 16384 cells)" },
        RefusedDataCase{ "fractional_size",
                         "<layer name=\"f\" width=\"1.5\" height=\"2\"><data encoding=\"base64\">"
                             + encoded("", kCells) + "</data></layer>",
                         "Engine2d: TMXFormat: layer 'f' of 1.5 x 2 cells is not supported (at most 16384 cells)" }),
    [](const ::testing::TestParamInfo<RefusedDataCase>& info) { return std::string(info.param.name); });

TEST_F(TMXMapInfoTest, ObjectsCountFromTheMapBottomAndCarryPolygonsAndProperties)
{
    CCTMXMapInfo* info = parse(mapXml(
        "<objectgroup name=\"spawns\" x=\"1\" y=\"2\"><properties><property name=\"team\" value=\"red\"/></properties>"
        "<object name=\"door\" type=\"exit\" y=\"10\" height=\"20\" width=\"8\"><properties>"
        "<property name=\"to\" value=\"hall\"/><property name=\"to\" value=\"yard\"/></properties></object>"
        "<object name=\"fence\" x=\"4\" y=\"4\"><polygon points=\"0,0 32,0  5\"/><polyline points=\"1,1\"/></object>"
        "</objectgroup>"));
    ASSERT_NE(nullptr, info);
    CCTMXObjectGroup* group = static_cast<CCTMXObjectGroup*>(info->getObjectGroups()->objectAtIndex(0));
    EXPECT_STREQ("spawns", group->getGroupName());
    // The group's offset is given in tiles: 1 and 2 times 32 pixels.
    EXPECT_TRUE(group->getPositionOffset().equals(CCPoint(32, 64)));
    EXPECT_STREQ("red", group->propertyNamed("team")->getCString());

    CCDictionary* door = group->objectNamed("door");
    ASSERT_NE(nullptr, door);
    // The object has no x, which counts as 0, so only the group's 32 remains.
    EXPECT_EQ("32", textAt(door, "x"));
    // 320 - (10 + 64) - 20
    EXPECT_EQ("226", textAt(door, "y"));
    EXPECT_EQ("exit", textAt(door, "type"));
    // An absent gid is stored as an empty text, not left out.
    EXPECT_EQ("", textAt(door, "gid"));
    // The name occurs twice and the later value wins.
    EXPECT_EQ("yard", textAt(door, "to"));

    CCArray* points = static_cast<CCArray*>(group->objectNamed("fence")->objectForKey("points"));
    ASSERT_NE(nullptr, points);
    // The list is split at every space, so the double space in "0,0 32,0  5" yields an empty entry
    // between the second and the last. The polyline neither adds to this list nor replaces it.
    ASSERT_EQ(4u, points->count());
    CCDictionary* second = static_cast<CCDictionary*>(points->objectAtIndex(1));
    // Points get the group's offset but not the object's own position, and y is not turned over:
    // 32 + 32 = 64 and 0 + 64 = 64.
    EXPECT_EQ("64", textAt(second, "x"));
    EXPECT_EQ("64", textAt(second, "y"));
    EXPECT_EQ(0u, static_cast<CCDictionary*>(points->objectAtIndex(2))->count());
    CCDictionary* last = static_cast<CCDictionary*>(points->objectAtIndex(3));
    // A lone number is taken as x, 5 + 32 = 37, and y stays unset.
    EXPECT_EQ("37", textAt(last, "x"));
    EXPECT_EQ(nullptr, last->objectForKey("y"));
    EXPECT_EQ(nullptr, group->objectNamed("nobody"));
}

// Elements whose record does not exist are passed over; nameless properties name nothing.
TEST_F(TMXMapInfoTest, ElementsWithoutTheirRecordAreIgnored)
{
    testkit::LogCapture log;
    CCTMXMapInfo* info = parse(
        "<root><property name=\"early\" value=\"1\"/><tile id=\"1\"/><image source=\"x.png\"/>"
        "<object name=\"o\"/><polygon points=\"1,1\"/><data encoding=\"base64\">AQAAAA==</data>"
        "<map version=\"1.0\" orientation=\"diagonal\"><property value=\"nameless\"/></map></root>");
    ASSERT_NE(nullptr, info);
    EXPECT_TRUE(log.contains("Engine2d: TMX tile map: Parent element is unsupported. Cannot add property named "
                             "'early' with value '1'"));
    for (const char* element : { "tile", "image", "object", "polygon", "data" })
    {
        EXPECT_TRUE(log.contains(std::string("Engine2d: TMXFormat: <") + element
                                 + "> outside its parent element is ignored")) << element;
    }
    // An unknown orientation is logged and parsing goes on, so the nameless property after it is
    // still reached.
    EXPECT_TRUE(log.contains("Engine2d: TMXFomat: Unsupported orientation: 0"));
    EXPECT_EQ(0u, info->getProperties()->count());
    EXPECT_EQ(0u, info->getTilesets()->count());
}

// The tileset file has no firstgid of its own, so the 9 from the map applies and tile 2 is stored
// under gid 11. Its image is resolved against the directory of that file. The file also refers to
// itself, which would never end if nested references were followed; the count of two tilesets
// shows that gid 50 was dropped. The inline tileset after it must get its own 20, not the 9 kept
// for the external one.
TEST_F(TMXMapInfoTest, ExternalTilesetTakesItsFirstGidAndIsNotFollowedFurther)
{
    resources.writeFile("maps/ground.tsx",
                        "<tileset name=\"ext\" tilewidth=\"8\" tileheight=\"8\"><image source=\"tiles.png\"/>"
                        "<tile id=\"2\"><property name=\"solid\" value=\"yes\"/></tile>"
                        "<tileset firstgid=\"50\" source=\"ground.tsx\"/></tileset>");
    resources.writeFile("maps/level.tmx", mapXml("<tileset firstgid=\"9\" source=\"ground.tsx\"/>"
                                                 "<tileset firstgid=\"20\" name=\"inline\"/>"));
    testkit::LogCapture log;
    CCTMXMapInfo* info = CCTMXMapInfo::formatWithTMXFile("maps/level.tmx");
    ASSERT_NE(nullptr, info);
    ASSERT_EQ(2u, info->getTilesets()->count());
    CCTMXTilesetInfo* external = static_cast<CCTMXTilesetInfo*>(info->getTilesets()->objectAtIndex(0));
    EXPECT_EQ(9u, external->m_uFirstGid);
    EXPECT_EQ(resources.pathOf("maps/tiles.png"), external->m_sSourceImage);
    EXPECT_NE(nullptr, info->getTileProperties()->objectForKey(11));
    EXPECT_EQ(20u, static_cast<CCTMXTilesetInfo*>(info->getTilesets()->objectAtIndex(1))->m_uFirstGid);
    EXPECT_TRUE(log.contains("Engine2d: TMXFormat: a tileset file refers to tileset ground.tsx, which is not followed"));
}

// Here the result is null, unlike for a readable document with bad elements, so callers must check
// it.
TEST_F(TMXMapInfoTest, UnreadableInputGivesNoDescription)
{
    EXPECT_EQ(nullptr, CCTMXMapInfo::formatWithTMXFile("maps/missing.tmx"));
    EXPECT_EQ(nullptr, CCTMXMapInfo::formatWithXML("", ""));
}

// The image size, tile size, margin and spacing are in pixels; the gid may carry flag bits.
struct RectCase
{
    const char* name;
    CCSize image;
    CCSize tile;
    unsigned int margin;
    unsigned int spacing;
    unsigned int gid;
    CCRect expected;
};

void PrintTo(const RectCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class TMXRectForGIDTest : public ::testing::TestWithParam<RectCase>
{
};

// The first gid is 1, so the tile's index is its gid less one, counted row by row from the top
// left.
TEST_P(TMXRectForGIDTest, GivesTheTilesRectangle)
{
    CCTMXTilesetInfo* tileset = new CCTMXTilesetInfo();
    tileset->m_uFirstGid = 1;
    tileset->m_tImageSize = GetParam().image;
    tileset->m_tTileSize = GetParam().tile;
    tileset->m_uMargin = GetParam().margin;
    tileset->m_uSpacing = GetParam().spacing;
    EXPECT_TRUE(tileset->rectForGID(GetParam().gid).equals(GetParam().expected));
    tileset->release();
}

// In the first case the image holds (100 - 2 * 2 + 2) / (32 + 2) = 2 columns; gid 4 is index 3,
// column 1 and row 1, so both coordinates are 1 * 34 + 2 = 36. Gid 7 is index 6 and lands in row 3
// at y = 96, below the 64-pixel image, because the row is not limited. The last two cases have no
// usable column count, which would mean a division by zero, and must give an empty rectangle.
INSTANTIATE_TEST_SUITE_P(
    Tilesets, TMXRectForGIDTest,
    ::testing::Values(
        RectCase{ "margin_and_spacing", CCSize(100, 100), CCSize(32, 32), 2, 2, 4, CCRect(36, 36, 32, 32) },
        RectCase{ "flags_ignored", CCSize(64, 64), CCSize(32, 32), 0, 0, 0x80000001u, CCRect(0, 0, 32, 32) },
        RectCase{ "past_the_last_tile", CCSize(64, 64), CCSize(32, 32), 0, 0, 7, CCRect(0, 96, 32, 32) },
        RectCase{ "image_narrower_than_a_tile", CCSize(16, 16), CCSize(32, 32), 0, 0, 2, CCRectZero },
        RectCase{ "zero_tile_width", CCSize(16, 16), CCSize(0, 0), 0, 0, 2, CCRectZero }),
    [](const ::testing::TestParamInfo<RectCase>& info) { return std::string(info.param.name); });

} // namespace
