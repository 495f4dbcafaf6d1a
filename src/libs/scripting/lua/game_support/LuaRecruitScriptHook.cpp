#include "LuaRecruitScriptHook.h"

#include "CCLuaEngine.h"
#include "CCLuaStack.h"
#include "LuaScriptHook.h"
#include "platform/CCCommon.h"

extern "C" {
#include "lua.h"
}

const char LuaRecruitScriptHook::kScriptFile[] = "res/ZhaoMuLayer.lua";
const char LuaRecruitScriptHook::kFunctionName[] = "ChoseHeroOk";

namespace {

const char kMissingFunction[] = "[LUA ERROR] name '%s' does not represent a Lua function";
const int kArgumentCount = 4;

} // namespace

void LuaRecruitScriptHook::chooseHero(const LuaChoseLayer::Choice& choice)
{
    engine2d::CCLuaEngine* engine = LuaScriptHook::installedEngine();
    if (!engine)
    {
        return;
    }
    engine2d::CCLuaStack* stack = engine->luaStack();
    lua_State* L = stack->luaState();
    const int top = lua_gettop(L);
    // The stack logs a load or run error; whatever the chunk returns is dropped below.
    stack->executeScriptFile(kScriptFile);
    lua_settop(L, top);
    lua_getglobal(L, kFunctionName);
    if (!lua_isfunction(L, -1))
    {
        engine2d::CCLog(kMissingFunction, kFunctionName);
        lua_settop(L, top);
        return;
    }
    lua_pushstring(L, choice.uniqueId.c_str());
    lua_pushstring(L, choice.image.c_str());
    lua_pushnumber(L, choice.linkedId);
    lua_pushstring(L, choice.linkedImage.c_str());
    stack->executeFunction(kArgumentCount);
    lua_settop(L, top);
}
