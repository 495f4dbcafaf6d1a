#ifndef SCRIPTING_GAME_SUPPORT_LUANETRESPONSEHOOK_H
#define SCRIPTING_GAME_SUPPORT_LUANETRESPONSEHOOK_H

#include <string>

#include "network/NetResponseHook.h"

struct lua_State;

// Hands every reply to the script function onNetResponse of the "netResponse" module, when
// the script engine in use is the Lua engine: the net id, the data as a text ending at its
// first zero byte, and a table of every data byte from index 1. A failing call is logged and
// leaves the script state as it found it.
class LuaNetResponseHook : public NetResponseHook
{
public:
    static const char kModuleChunk[];
    static const char kFunctionName[];

    void onNetResponse(int netId, const std::string& data) override;

private:
    // Calls the function with the three arguments under a traceback handler.
    static void call(lua_State* L, int netId, const std::string& data);
    static void pushBytes(lua_State* L, const std::string& data);
};

#endif
