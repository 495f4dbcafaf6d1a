#ifndef SCRIPTING_GAME_SUPPORT_LUASCRIPTHOOK_H
#define SCRIPTING_GAME_SUPPORT_LUASCRIPTHOOK_H

#include <functional>

struct lua_State;

namespace engine2d {
class CCLuaEngine;
}

// The one road by which native code calls a script function at a fixed moment of the game
// (a reply, the return to the foreground, the welfare page): the module that defines the
// function is required first, the call is protected like every other call into the scripts
// (the scripts' "__G__TRACKBACK__" handler, else the error logged once), the Lua stack is
// left as it was found and a full collection follows. A missing function is logged once.
class LuaScriptHook
{
public:
    // Pushes the call's arguments and returns how many it pushed.
    typedef std::function<int(lua_State*)> ArgumentPusher;

    // The installed script engine when it is the Lua engine, else null.
    static engine2d::CCLuaEngine* installedEngine();

    // Nothing happens without the Lua engine installed.
    static void call(const char* requireChunk, const char* functionName, const ArgumentPusher& pushArguments = nullptr);

    // The protected call alone, for a hook that loads its module its own way; the stack is
    // left to the caller, a missing function's value on top of it.
    static void callFunction(engine2d::CCLuaEngine* engine, const char* functionName,
                             const ArgumentPusher& pushArguments);
};

#endif
