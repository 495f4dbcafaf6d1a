#ifndef SCRIPTING_GAME_SUPPORT_LUAWELFARESCRIPTHOOK_H
#define SCRIPTING_GAME_SUPPORT_LUAWELFARESCRIPTHOOK_H

#include <string>

#include "Common/WelfareScriptHook.h"

struct lua_State;

// Runs the welfare page's script function main of the "main" module when the script engine
// in use is the Lua engine. The page's modules may lie in any resource folder, so every file
// search path becomes a script search path first, each only once however often the page
// enters.
class LuaWelfareScriptHook : public WelfareScriptHook
{
public:
    static const char kModuleChunk[];
    static const char kFunctionName[];

    void runMain() override;

    // Whether the script search path already holds the folder's pattern.
    static bool hasSearchPath(lua_State* L, const std::string& folder);

private:
    static void addFileSearchPaths();
};

#endif
