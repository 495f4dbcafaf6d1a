// The tile maps and their reader's records as scripts see them: the map's own dictionaries
// and arrays, the names the bindings read and write, tile ids with flip bits, a released
// layer, and the reader calls a script cannot feed.

#include <cstdint>
#include <string>
#include <vector>

#include "SurfaceScriptTestKit.h"
#include "ParticleTestKit.h"
#include "tilemap_parallax_nodes/CCTMXLayer.h"

using namespace engine2d;
using surfacekit::SurfaceScriptTest;
using testkit::LuaCase;
using testkit::fails;
using testkit::returns;

namespace {

// In a TMX map the top bits of a cell carry flip flags and the rest is the tile id, so a flipped
// tile 2 is stored as 0x80000002.
const uint32_t kHorizontalFlip = 0x80000000u;
// The three highest bits together: horizontal, vertical and diagonal flip.
const uint32_t kFlagBits = 0xE0000000u;
// The layer's cells, row by row from the top: a plain tile, a flipped one, none, another.
const std::vector<uint32_t> kCells = {1, kHorizontalFlip | 2, 0, 3};

std::string cellsText(const std::vector<uint32_t>& cells)
{
    imagefixtures::Bytes bytes;
    for (uint32_t cell : cells)
    {
        // The TMX format stores cells as little-endian 32-bit numbers, so the lowest byte goes
        // first whatever the host's byte order: 0x80000002 becomes 02 00 00 80. Four cells give 16
        // bytes.
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<unsigned char>(cell >> shift));
    }
    return particlekit::base64(bytes);
}

// A 2 x 2 map of 32-point tiles over one 64 x 64 tileset, one layer, and an object group
// with two objects of one name.
std::string mapXml()
{
    // The tile id is local to its tileset and counts from 0, so id 2 with a firstgid of 1 is gid
    // 3, the one the property lookup uses. The image name is relative to the resource path 'maps'
    // that the scripts pass along with this text. The data names no compression, so the base64
    // text holds the plain cell bytes.
    return "<map version=\"1.0\" orientation=\"orthogonal\" width=\"2\" height=\"2\" tilewidth=\"32\" "
           "tileheight=\"32\"><property name=\"area\" value=\"north\"/>"
           "<tileset firstgid=\"1\" name=\"ground\" tilewidth=\"32\" tileheight=\"32\"><image source=\"tiles.png\"/>"
           "<tile id=\"2\"><property name=\"solid\" value=\"yes\"/></tile></tileset>"
           "<layer name=\"floor\" width=\"2\" height=\"2\"><data encoding=\"base64\">" +
           cellsText(kCells) +
           "</data></layer><objectgroup name=\"spawns\"><property name=\"team\" value=\"red\"/>"
           "<object name=\"hero\" x=\"10\" y=\"4\"/><object name=\"hero\" x=\"20\" y=\"4\"/></objectgroup></map>";
}

// A 2 x 1 tile map image, uncompressed 24-bit TGA: the first cell names tile 1, the second
// none (red 0).
std::string tileMapTga()
{
    // The TGA header has 18 bytes. Those left at zero include the high bytes of width and height;
    // the ones set are image type 2 (uncompressed true colour), width 2, height 1 and 24 bits per
    // pixel.
    std::string bytes(18, '\0');
    bytes[2] = 2;
    bytes[12] = 2;
    bytes[14] = 1;
    bytes[16] = 24;
    // TGA stores blue, green, red, so the last byte is the red value 1. The length is given
    // because the text starts with zero bytes, at which a plain C string would end.
    bytes += std::string("\0\0\1", 3);
    bytes += std::string("\0\0\0", 3);
    return bytes;
}

// Fixed parts of the scripts: the map, its layer and its group.
const char* const kMap =
    "local map = CCTMXTiledMap:createWithXML(mapXml, 'maps') local layer = map:layerNamed('floor') ";

// The last test uses this fixture through TEST_F, without a parameter, so SetUp() must not call
// GetParam().
class TileMapBindingTest : public SurfaceScriptTest, public ::testing::WithParamInterface<LuaCase>
{
protected:
    void SetUp() override
    {
        SurfaceScriptTest::SetUp();
        // A skip in the base SetUp() only returns from that method, so it has to be asked about
        // here before going on.
        if (IsSkipped())
            return;
        // At 64 x 64 the image holds four 32-point tiles, gids 1 to 4, which leaves gid 4 free for
        // the test that sets it. The 32 x 32 atlas likewise holds four tiles of 16.
        writeSolidPng("maps/tiles.png", 64, ccc4(255, 255, 255, 255));
        setGlobalString("mapXml", mapXml());
        writeSolidPng("atlas.png", 32, ccc4(255, 255, 255, 255));
        resources.writeFile("map.tga", tileMapTga());
    }
};

TEST_P(TileMapBindingTest, RunsAsTheTableSays)
{
    // The parameter is const, so a copy takes the common prefix. Prefix and snippet form one
    // chunk, which is what makes the locals "map" and "layer" visible to the cases. The reader and
    // atlas tables get the prefix too, though they don't use it.
    LuaCase luaCase = GetParam();
    luaCase.snippet = kMap + luaCase.snippet;
    expectCase(luaCase);
}

// Dictionaries and arrays are the map's own, so adding a key or emptying the groups through the
// getter changes what the map finds later. Sizes are copies: s keeps 2 after the map is set to 5.
// An empty layer or group name is an error, while a nil property name just gives nil.
const LuaCase kMapCases[] = {
    returns("unknown_layer_is_nil", "return map:layerNamed('roof'), tolua.type(layer)", {"nil", "CCTMXLayer"}),
    fails("empty_layer_name", "map:layerNamed('')", "Invalid layer name!"),
    fails("empty_group_name", "map:objectGroupNamed('')", "Invalid group name!"),
    returns("properties_are_the_maps_own",
            "map:getProperties():setObject(CCString:create('v'), 'k') "
            "return map:propertyNamed('k'):getCString(), map:propertyNamed('area'):getCString()",
            {"v", "north"}),
    returns("missing_property_is_nil", "return map:propertyNamed('none'), map:propertyNamed(nil), "
            "layer:propertyNamed(nil), map:objectGroupNamed('spawns'):propertyNamed(nil)",
            {"nil", "nil", "nil", "nil"}),
    returns("sizes_are_copies",
            "local s = map:getMapSize() map:setMapSize(CCSize(5, 6)) "
            "return tolua.type(s), s.width, map:getMapSize().width, map:getTileSize().height",
            {"CCSize", "2", "5", "32"}),
    returns("tile_properties_by_gid",
            "return map:propertiesForGID(3):valueForKey('solid'):getCString(), map:propertiesForGID(1)",
            {"yes", "nil"}),
    returns("object_groups_are_the_maps_own",
            "local groups = map:getObjectGroups() groups:removeAllObjects() "
            "return map:getObjectGroups():count(), map:objectGroupNamed('spawns')",
            {"0", "nil"}),
};
// The tables share one TEST_P and differ by this prefix. The name "Atlas" can occur in the sprite
// tests as well because the suite name is part of the full test name.
INSTANTIATE_TEST_SUITE_P(Map, TileMapBindingTest, ::testing::ValuesIn(kMapCases), testkit::luaCaseName);

// Cells count from the top left and positions from the bottom left, so cell (1, 0) of the two rows
// lies at (32, 32). Gid 2 is the second tile of the image's first row, which gives the rectangle x
// = 32. Cell (0, 1) holds 0 and so has no sprite, and column 2 is just past the width of 2. After
// releaseMap() the tile array reads as nil, but asking for a single cell is an error.
const LuaCase kLayerCases[] = {
    returns("flipped_tile_reads_without_its_flags",
            "return layer:tileGIDAt(ccp(0, 0)), layer:tileGIDAt(ccp(1, 0)), layer:tileGIDAt(ccp(0, 1))",
            {"1", "2", "0"}),
    returns("renamed_layer_is_found_by_its_new_name",
            "layer:setLayerName('ground') return layer:getLayerName(), rawequal(map:layerNamed('ground'), layer), "
            "map:layerNamed('floor')",
            {"ground", "true", "nil"}),
    fails("nil_self_names_the_operation", "CCTMXLayer.setLayerName(nil, 'x')",
          "invalid 'self' in function 'setLayerName'"),
    returns("nil_name_is_empty", "layer:setLayerName(nil) return layer:getLayerName()", {""}),
    fails("released_layer_refuses_its_tiles", "layer:releaseMap() return layer:tileGIDAt(ccp(0, 0))",
          "TMXLayer: the tiles map has been released"),
    returns("released_layer_has_no_tiles",
            "local before = type(layer:getTiles()) layer:releaseMap() return before, layer:getTiles()",
            {"userdata", "nil"}),
    fails("tile_outside_the_layer", "layer:tileGIDAt(ccp(2, 0))", "TMXLayer: invalid position"),
    fails("tiles_cannot_come_from_a_script", "layer:setTiles(7)",
          "error in function 'setTiles'.\n     argument #2 is 'number'; 'tile array' expected."),
    returns("tile_sprites",
            "return tolua.type(layer:tileAt(ccp(1, 1))), layer:tileAt(ccp(0, 1))", {"CCSprite", "nil"}),
    returns("tile_position_and_rectangle",
            "local p = layer:positionAt(ccp(1, 0)) local r = layer:getTileSet():rectForGID(2) "
            "return p.x, p.y, r.origin.x, r.size.width",
            {"32", "32", "32", "32"}),
    returns("layer_records", "return layer:getLayerSize().width, layer:getMapTileSize().height, "
            "layer:getLayerOrientation() == CCTMXOrientationOrtho, layer:getProperties():count()",
            {"2", "32", "true", "0"}),
};
INSTANTIATE_TEST_SUITE_P(Layer, TileMapBindingTest, ::testing::ValuesIn(kLayerCases), testkit::luaCaseName);

// Both objects are called "hero", and x = 10 identifies the one listed first in the map. Renaming
// the group takes effect on lookup at once, and the same object comes back.
const LuaCase kGroupCases[] = {
    returns("first_of_two_objects_of_one_name",
            "local group = map:objectGroupNamed('spawns') "
            "return group:objectNamed('hero'):valueForKey('x'):getCString(), group:getObjects():count(), "
            "group:objectNamed('villain')",
            {"10", "2", "nil"}),
    returns("group_name_and_properties",
            "local group = map:objectGroupNamed('spawns') group:setGroupName('starts') "
            "return group:getGroupName(), rawequal(map:objectGroupNamed('starts'), group), "
            "group:propertyNamed('team'):getCString()",
            {"starts", "true", "red"}),
};
INSTANTIATE_TEST_SUITE_P(Group, TileMapBindingTest, ::testing::ValuesIn(kGroupCases), testkit::luaCaseName);

// The text step trace: 'x' plus 'abc' gives "xabc", the claimed length 100 being cut to the three
// characters there; 'def' with length 1 adds only "d"; with storing switched off 'ghi' is ignored.
// Elements of an array need tolua.cast before CCTMXLayer:create() can take them as records. In
// startElement the name list is argument #4, because self is #1 and the nil context #2.
const LuaCase kReaderCases[] = {
    returns("record_holds_what_the_reader_found",
            "local info = CCTMXMapInfo:formatWithXML(mapXml, 'maps') "
            "return info:getLayers():count(), info:getTilesets():count(), info:getObjectGroups():count(), "
            "info:getOrientation() == CCTMXOrientationOrtho, info:getProperties():valueForKey('area'):getCString()",
            {"1", "1", "1", "true", "north"}),
    returns("layer_from_the_records",
            "local info = CCTMXMapInfo:formatWithXML(mapXml, 'maps') "
            "local built = CCTMXLayer:create(tolua.cast(info:getTilesets():objectAtIndex(0), 'CCTMXTilesetInfo'), "
            "tolua.cast(info:getLayers():objectAtIndex(0), 'CCTMXLayerInfo'), info) "
            "return built:getLayerName(), built:tileGIDAt(ccp(1, 0))",
            {"floor", "2"}),
    returns("layer_needs_its_records",
            "local info = CCTMXMapInfo:formatWithXML(mapXml, 'maps') "
            "local record = tolua.cast(info:getLayers():objectAtIndex(0), 'CCTMXLayerInfo') "
            "return CCTMXLayer:create(nil, nil, info), CCTMXLayer:create(nil, record, nil)",
            {"nil", "nil"}),
    returns("names_are_written_whole",
            "local info = CCTMXMapInfo:formatWithXML(mapXml, 'maps') info:setTMXFileName('a.tmx') "
            "info:setCurrentString('text') return info:getTMXFileName(), info:getCurrentString()",
            {"a.tmx", "text"}),
    returns("text_step_appends_no_more_than_the_text",
            "local info = CCTMXMapInfo:formatWithXML(mapXml, 'maps') info:setCurrentString('x') "
            "info:setStoringCharacters(true) info:textHandler(nil, 'abc', 100) info:textHandler(nil, 'def', 1) "
            "info:setStoringCharacters(false) info:textHandler(nil, 'ghi', 3) return info:getCurrentString()",
            {"xabcd"}),
    fails("start_step_has_no_attribute_list",
          "CCTMXMapInfo:formatWithXML(mapXml, 'maps'):startElement(nil, 'layer', 'name')",
          "error in function 'startElement'.\n     argument #4 is 'string'; 'attribute list' expected."),
    fails("end_step_outside_a_parse", "CCTMXMapInfo:formatWithXML(mapXml, 'maps'):endElement(nil, 'data')",
          "error in function 'endElement'."),
};
INSTANTIATE_TEST_SUITE_P(Reader, TileMapBindingTest, ::testing::ValuesIn(kReaderCases), testkit::luaCaseName);

// The colour c is read as 1 from the TGA and stays 1 after the tile is set to 2. Red 0 marks an
// empty cell, so setTile() refuses it as a value, and x = 2 is just past the map's width of 2.
const LuaCase kAtlasCases[] = {
    returns("tile_colours_are_copies",
            "local atlas = CCTileMapAtlas:create('atlas.png', 'map.tga', 16, 16) local c = atlas:tileAt(ccp(0, 0)) "
            "atlas:setTile(ccc3(2, 0, 0), ccp(0, 0)) return tolua.type(c), c.r, atlas:tileAt(ccp(0, 0)).r",
            {"ccColor3B", "1", "2"}),
    fails("tile_outside_the_map", "CCTileMapAtlas:create('atlas.png', 'map.tga', 16, 16):tileAt(ccp(2, 0))",
          "Invalid position.x"),
    fails("tile_without_red", "CCTileMapAtlas:create('atlas.png', 'map.tga', 16, 16):setTile(ccc3(0, 1, 1), ccp(0, 0))",
          "R component must be non 0"),
    fails("released_map_has_no_tiles",
          "local atlas = CCTileMapAtlas:create('atlas.png', 'map.tga', 16, 16) atlas:releaseMap() "
          "atlas:tileAt(ccp(0, 0))",
          "tgaInfo must not be nil"),
};
INSTANTIATE_TEST_SUITE_P(Atlas, TileMapBindingTest, ::testing::ValuesIn(kAtlasCases), testkit::luaCaseName);

// Setting a tile by script stores the id with the flags of the form used, none for two
// arguments.
TEST_F(TileMapBindingTest, SetTileGIDStoresTheFlagsOfItsForm)
{
    // The locals of the prefix end with this chunk, so the layer is also put in a global for the
    // C++ checks and the second chunk. Cell (1, 0) held a flipped tile before, which lets the
    // two-argument form show that it clears old flags.
    run(std::string(kMap) + "floor = layer layer:setTileGID(4, ccp(1, 0)) "
        "layer:setTileGID(3, ccp(0, 0), kCCTMXTileHorizontalFlag)");
    CCTMXLayer* layer = global<CCTMXLayer>("floor");
    ASSERT_NE(nullptr, layer);
    // This is the layer's own array, indexed by x + y * 2, so it shows the flags that tileGIDAt()
    // strips. Cell (1, 0) is entry 1 and cell (0, 0) entry 0.
    const unsigned int* tiles = layer->getTiles();
    EXPECT_EQ(4u, tiles[1]);
    // The stored value is 0x80000003, while the script reads the same cell as 3 in the last check.
    EXPECT_EQ(kHorizontalFlip | 3u, tiles[0]);
    EXPECT_EQ(0u, tiles[1] & kFlagBits);
    EXPECT_EQ((std::vector<std::string>{"4", "3"}),
              run("return floor:tileGIDAt(ccp(1, 0)), floor:tileGIDAt(ccp(0, 0))"));
}

} // namespace
