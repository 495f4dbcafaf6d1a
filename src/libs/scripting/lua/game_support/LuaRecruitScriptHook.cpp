/*
 * Runs the recruit script file and then calls its global function through
 * LuaScriptHook::callFunction, with the Lua stack height noted before the first step.
 */
#include "LuaRecruitScriptHook.h"

#include "CCLuaEngine.h"
#include "CCLuaStack.h"
#include "LuaScriptHook.h"

extern "C" {
#include "lua.h"
}

const char LuaRecruitScriptHook::kScriptFile[] = "res/ZhaoMuLayer.lua";
const char LuaRecruitScriptHook::kFunctionName[] = "ChoseHeroOk";

namespace {

// Must equal the pushes in chooseHero's lambda, because the call takes this many values as
// arguments.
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
    LuaScriptHook::callFunction(engine, kFunctionName, [&choice](lua_State* state) {
        lua_pushstring(state, choice.uniqueId.c_str());
        lua_pushstring(state, choice.image.c_str());
        lua_pushnumber(state, choice.linkedId);
        lua_pushstring(state, choice.linkedImage.c_str());
        return kArgumentCount;
    });
    // A missing function leaves its looked-up value on the stack, and this drops it.
    lua_settop(L, top);
}
