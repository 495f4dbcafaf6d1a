#include "LuaScriptHook.h"

#include "CCLuaEngine.h"
#include "CCLuaStack.h"
#include "platform/CCCommon.h"
#include "script_support/CCScriptSupport.h"

extern "C" {
#include "lua.h"
}

namespace {

const char kMissingFunction[] = "[LUA ERROR] name '%s' does not represent a Lua function";

} // namespace

engine2d::CCLuaEngine* LuaScriptHook::installedEngine()
{
    engine2d::CCScriptEngineProtocol* engine = engine2d::CCScriptEngineManager::sharedManager()->getScriptEngine();
    if (!engine || engine->getScriptType() != engine2d::kScriptTypeLua)
    {
        return nullptr;
    }
    return static_cast<engine2d::CCLuaEngine*>(engine);
}

void LuaScriptHook::call(const char* requireChunk, const char* functionName, const ArgumentPusher& pushArguments)
{
    engine2d::CCLuaEngine* engine = installedEngine();
    if (!engine)
    {
        return;
    }
    // A failing require is logged by the engine; the function may still be defined.
    engine->executeString(requireChunk);
    lua_State* L = engine->luaStack()->luaState();
    const int top = lua_gettop(L);
    callFunction(engine, functionName, pushArguments);
    lua_settop(L, top);
    lua_gc(L, LUA_GCCOLLECT, 0);
}

void LuaScriptHook::callFunction(engine2d::CCLuaEngine* engine, const char* functionName,
                                 const ArgumentPusher& pushArguments)
{
    engine2d::CCLuaStack* stack = engine->luaStack();
    lua_State* L = stack->luaState();
    lua_getglobal(L, functionName);
    if (!lua_isfunction(L, -1))
    {
        engine2d::CCLog(kMissingFunction, functionName);
        return;
    }
    const int count = pushArguments ? pushArguments(L) : 0;
    // The stack's own protected call counts the call, so that an engine assertion inside it
    // becomes a script error instead of ending the program.
    stack->executeFunction(count);
}
