#include "LuaNodeBindingHelpers.h"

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
