/*
 * Adapts tile-map calls for scripts. Creating a layer gives it a private copy of the tile array,
 * text is cut to what the script's string holds, and calls that no script value could satisfy
 * always raise an argument error.
 */
#include "LuaNodeBindingHelpers.h"

#include <cstdlib>
#include <algorithm>
#include <cstring>

#include "LuaBindingHelpers.h"

extern "C" {
#include "lua.h"
}

namespace {

const char* const kTileArrayExpected = "tile array";
const char* const kAttributeListExpected = "attribute list";
const char* const kParseExpected = "reader inside its parse";

const int kTilesArgument = 2;
const int kAttributesArgument = 4;
// Position of the reader itself: endElement blames the object, as no other argument could make the
// call valid.
const int kSelfArgument = 1;
const int kTextArgument = 3;

} // namespace

engine2d::CCTMXLayer* CCTMXLayer_createWithOwnTiles(engine2d::CCTMXTilesetInfo* tilesetInfo,
                                                    engine2d::CCTMXLayerInfo* layerInfo,
                                                    engine2d::CCTMXMapInfo* mapInfo)
{
    if (!layerInfo || !mapInfo)
        return nullptr;
    engine2d::CCTMXLayer* layer = engine2d::CCTMXLayer::create(tilesetInfo, layerInfo, mapInfo);
    if (!layer || !layerInfo->m_pTiles)
        return layer;
    // A layer of 10 x 5 tiles takes 50 x 4 = 200 bytes where an unsigned int has 4.
    const size_t bytes = static_cast<size_t>(layerInfo->m_tLayerSize.width) *
                         static_cast<size_t>(layerInfo->m_tLayerSize.height) * sizeof(unsigned int);
    unsigned int* tiles = static_cast<unsigned int*>(malloc(bytes));
    if (!tiles)
    {
        // Without a copy the layer must not keep the records' array either.
        layer->setTiles(nullptr);
        return layer;
    }
    memcpy(tiles, layerInfo->m_pTiles, bytes);
    // Until this call the layer refers to the record's array; from here each has its own.
    layer->setTiles(tiles);
    return layer;
}

void script_setTiles(engine2d::CCTMXLayer*, lua_State* L, unsigned int)
{
    script_argumentError(L, kTilesArgument, "setTiles", kTileArrayExpected);
}

void script_startElement(engine2d::CCTMXMapInfo*, lua_State* L, int, const char*, const char*)
{
    script_argumentError(L, kAttributesArgument, "startElement", kAttributeListExpected);
}

void script_endElement(engine2d::CCTMXMapInfo*, lua_State* L, int, const char*)
{
    script_argumentError(L, kSelfArgument, "endElement", kParseExpected);
}

void script_textHandler(engine2d::CCTMXMapInfo* self, lua_State* L, int, const char* text, int len)
{
    // A negative length must stop here: cast to size_t, -1 would become huge and let the whole
    // text through.
    if (!text || len <= 0)
        return;
    // The claimed length is capped by the string's real one: "abc" with 10 gives 3. The strnlen
    // below then ends it at a zero byte, if one comes sooner.
    const size_t length = std::min(static_cast<size_t>(len), lua_objlen(L, kTextArgument));
    self->textHandler(nullptr, text, static_cast<int>(strnlen(text, length)));
}
