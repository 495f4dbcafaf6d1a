/*
 * Gives the benchmarks one shared Lua state and two ways to run code in it. Both empty the whole
 * Lua stack before they return, so nothing piles up between calls and a caller must keep no values
 * there.
 */
#include "BenchLua.h"

#include "CCLuaEngine.h"
#include "tolua_fix.h"

extern "C" {
#include "lauxlib.h"
}

using namespace engine2d;

namespace bench {

CCLuaEngine* benchLuaEngine()
{
    static CCLuaEngine* const s_engine = [] {
        CCLuaEngine* engine = CCLuaEngine::defaultEngine();
        CCScriptEngineManager::sharedManager()->setScriptEngine(engine);
        return engine;
    }();
    return s_engine;
}

lua_State* benchLuaState()
{
    return benchLuaEngine()->luaStack()->luaState();
}

bool runLua(benchmark::State& state, const std::string& chunk)
{
    lua_State* L = benchLuaState();
    if (luaL_dostring(L, chunk.c_str()) != 0)
    {
        state.SkipWithError(lua_tostring(L, -1));
        lua_settop(L, 0);
        return false;
    }
    lua_settop(L, 0);
    return true;
}

int luaHandler(benchmark::State& state, const std::string& functionExpression)
{
    lua_State* L = benchLuaState();
    const std::string chunk = "return " + functionExpression;
    if (luaL_dostring(L, chunk.c_str()) != 0)
    {
        state.SkipWithError(lua_tostring(L, -1));
        lua_settop(L, 0);
        return 0;
    }
    // The function is stored under an id while it is still on the stack, since clearing the stack
    // drops that reference to it.
    const int handler = toluafix_ref_function(L, -1, 0);
    lua_settop(L, 0);
    return handler;
}

} // namespace bench
