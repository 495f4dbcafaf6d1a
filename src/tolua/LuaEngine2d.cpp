/*
 * Adds a file loader to the sprite class and a colour setter to the label class for Lua scripts.
 * Each handler tests count and types, unwraps the userdata and then calls the engine object. The
 * open function enters class tables that the engine's bindings have made, which is why those must
 * be opened earlier.
 */
#include "tolua/LuaEngine2d.h"

#include "label_nodes/CCLabelTTF.h"
#include "sprite_nodes/CCSprite.h"
#include "tolua++.h"
#include "tolua/LuaArgs.h"

namespace {

const char kSpriteType[] = "CCSprite";
const char kLabelType[] = "CCLabelTTF";
const char kColorType[] = "ccColor3B";

int lua_CCSprite_initWithFile(lua_State* L)
{
    if (lua_gettop(L) != 2 || !LuaArgs::isUserType(L, 1, kSpriteType) || !lua_isstring(L, 2))
    {
        return 0;
    }
    // A value of the right type can still wrap a null pointer, so the pointer is tested too.
    if (auto* sprite = static_cast<engine2d::CCSprite*>(tolua_tousertype(L, 1, nullptr)))
    {
        sprite->initWithFile(lua_tostring(L, 2));
    }
    return 0;
}

// Anything but a colour does nothing: a label has no use for another value's bytes.
int lua_CCLabelTTF_setColor(lua_State* L)
{
    if (lua_gettop(L) != 2 || !LuaArgs::isUserType(L, 1, kLabelType) || !LuaArgs::isUserType(L, 2, kColorType))
    {
        return 0;
    }
    auto* label = static_cast<engine2d::CCLabelTTF*>(tolua_tousertype(L, 1, nullptr));
    auto* color = static_cast<engine2d::ccColor3B*>(tolua_tousertype(L, 2, nullptr));
    if (label && color)
    {
        label->setColor(*color);
    }
    return 0;
}

} // namespace

int tolua_engine2d_open(lua_State* L)
{
    tolua_open(L);
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    // Entered without tolua_cclass, so the methods already in the table stay.
    tolua_beginmodule(L, kSpriteType);
    tolua_function(L, "initWithFile", lua_CCSprite_initWithFile);
    tolua_endmodule(L);
    tolua_beginmodule(L, kLabelType);
    tolua_function(L, "setColor", lua_CCLabelTTF_setColor);
    tolua_endmodule(L);
    tolua_endmodule(L);
    return 1;
}
