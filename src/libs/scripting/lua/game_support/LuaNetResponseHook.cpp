#include "LuaNetResponseHook.h"

#include "LuaFunctionReach.h"
#include "LuaScriptHook.h"
#include "platform/CCCommon.h"

extern "C" {
#include "lua.h"
}

const char LuaNetResponseHook::kModuleChunk[] = "require \"netResponse\"";
const char LuaNetResponseHook::kFunctionName[] = "onNetResponse";

namespace {

const int kBytesArgument = 3;

} // namespace

void LuaNetResponseHook::onNetResponse(int netId, const std::string& data)
{
    if (!LuaScriptHook::installedEngine())
    {
        return;
    }
    LuaScriptHook::call(kModuleChunk, kFunctionName, [netId, &data](lua_State* L) {
        engine2d::CCLog("reply hook: msg id:%d, msg length: %d", netId, static_cast<int>(data.size()));
        const int function = lua_gettop(L);
        lua_pushnumber(L, netId);
        lua_pushstring(L, data.c_str());
        // A long reply's byte table takes sixteen bytes a byte: a function that cannot see
        // it gets nil in its place, which it cannot tell apart.
        if (LuaFunctionReach::seesArgument(L, function, kBytesArgument))
        {
            pushBytes(L, data);
        }
        else
        {
            lua_pushnil(L);
        }
        return kBytesArgument;
    });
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
