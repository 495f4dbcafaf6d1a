#ifndef SCRIPTING_GAME_SUPPORT_LUANETRESPONSEHOOK_H
#define SCRIPTING_GAME_SUPPORT_LUANETRESPONSEHOOK_H

#include <string>

#include "network/NetResponseHook.h"

struct lua_State;

// Hands every reply to the script function onNetResponse of the "netResponse" module, when
// the script engine in use is the Lua engine: the net id, the data as a text ending at its
// first zero byte, and a table of every data byte from index 1 (built only for a function
// that can read its third argument); called like every script hook (LuaScriptHook).
class LuaNetResponseHook : public NetResponseHook
{
public:
    static const char kModuleChunk[];
    static const char kFunctionName[];

    void onNetResponse(int netId, const std::string& data) override;

private:
    static void pushBytes(lua_State* L, const std::string& data);
};

#endif
