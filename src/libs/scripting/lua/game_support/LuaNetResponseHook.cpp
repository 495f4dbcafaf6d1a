#include "LuaNetResponseHook.h"

#include <cstdio>

#include "CCLuaEngine.h"
#include "CCLuaStack.h"
#include "platform/CCCommon.h"
#include "script_support/CCScriptSupport.h"

extern "C" {
#include "lua.h"
}

const char LuaNetResponseHook::kModuleChunk[] = "require \"netResponse\"";
const char LuaNetResponseHook::kFunctionName[] = "onNetResponse";

namespace {

const char kLuaError[] = "[LUA ERROR] %s";

// debug.traceback when the state has it, so that a failure's log line says where it was.
int pushTraceback(lua_State* L)
{
    lua_getglobal(L, "debug");
    if (!lua_istable(L, -1))
    {
        lua_pop(L, 1);
        return 0;
    }
    lua_getfield(L, -1, "traceback");
    lua_remove(L, -2);
    if (!lua_isfunction(L, -1))
    {
        lua_pop(L, 1);
        return 0;
    }
    return lua_gettop(L);
}

} // namespace

void LuaNetResponseHook::onNetResponse(int netId, const std::string& data)
{
    engine2d::CCScriptEngineProtocol* engine = engine2d::CCScriptEngineManager::sharedManager()->getScriptEngine();
    if (!engine || engine->getScriptType() != engine2d::kScriptTypeLua)
    {
        return;
    }
    engine2d::CCLuaEngine* lua = static_cast<engine2d::CCLuaEngine*>(engine);
    lua->executeString(kModuleChunk);
    lua_State* L = lua->luaStack()->luaState();
    const int top = lua_gettop(L);
    call(L, netId, data);
    lua_settop(L, top);
    lua_gc(L, LUA_GCCOLLECT, 0);
}

void LuaNetResponseHook::call(lua_State* L, int netId, const std::string& data)
{
    const int handler = pushTraceback(L);
    lua_getglobal(L, kFunctionName);
    std::printf("msg id:%d, msg length: %d\n", netId, static_cast<int>(data.size()));
    std::fflush(stdout);
    lua_pushnumber(L, netId);
    lua_pushstring(L, data.c_str());
    pushBytes(L, data);
    if (lua_pcall(L, 3, 0, handler) != 0)
    {
        const char* message = lua_tostring(L, -1);
        engine2d::CCLog(kLuaError, message ? message : "(error value is not a text)");
    }
}

void LuaNetResponseHook::pushBytes(lua_State* L, const std::string& data)
{
    lua_createtable(L, static_cast<int>(data.size()), 0);
    for (size_t i = 0; i < data.size(); ++i)
    {
        lua_pushnumber(L, static_cast<unsigned char>(data[i]));
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
}
