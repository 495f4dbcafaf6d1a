#include "LuaNodeBindingHelpers.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "tolua++.h"

namespace {

const char* const kTileArrayExpected = "tile array";
const char* const kAttributeListExpected = "attribute list";
const char* const kParseExpected = "reader inside its parse";

const int kTilesArgument = 2;
const int kAttributesArgument = 4;
const int kSelfArgument = 1;

// Raises the argument error of the named function; nothing after it runs.
void refuse(lua_State* L, const char* function, int index, const char* expected)
{
    tolua_Error error;
    error.index = index;
    error.array = 0;
    error.type = expected;
    const std::string message = std::string("#ferror in function '") + function + "'.";
    tolua_error(L, message.c_str(), &error);
}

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
    layer->setTiles(tiles);
    return layer;
}

void script_setTiles(engine2d::CCTMXLayer*, lua_State* L, unsigned int)
{
    refuse(L, "setTiles", kTilesArgument, kTileArrayExpected);
}

void script_startElement(engine2d::CCTMXMapInfo*, lua_State* L, void*, const char*, const char*)
{
    refuse(L, "startElement", kAttributesArgument, kAttributeListExpected);
}

void script_endElement(engine2d::CCTMXMapInfo*, lua_State* L, void*, const char*)
{
    refuse(L, "endElement", kSelfArgument, kParseExpected);
}

void script_textHandler(engine2d::CCTMXMapInfo* self, void* ctx, const char* text, int len)
{
    if (!text || len <= 0)
        return;
    self->textHandler(ctx, text, static_cast<int>(strnlen(text, static_cast<size_t>(len))));
}
