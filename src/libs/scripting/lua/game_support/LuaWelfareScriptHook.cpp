/*
 * Adds each file search folder not yet on the script search path, then requires the module and
 * calls its function through LuaScriptHook::call. The order matters, because the require has to
 * find the module in those folders.
 */
#include "LuaWelfareScriptHook.h"

#include <vector>

#include "CCLuaEngine.h"
#include "CCLuaStack.h"
#include "LuaScriptHook.h"
#include "platform/CCFileUtils.h"

extern "C" {
#include "lua.h"
}

const char LuaWelfareScriptHook::kModuleChunk[] = "require \"main\"";
const char LuaWelfareScriptHook::kFunctionName[] = "main";

namespace {

const char kPatternSuffix[] = "/?.lua";
const char kPathSeparator = ';';

} // namespace

void LuaWelfareScriptHook::runMain()
{
    if (!LuaScriptHook::installedEngine())
    {
        return;
    }
    addFileSearchPaths();
    LuaScriptHook::call(kModuleChunk, kFunctionName);
}

void LuaWelfareScriptHook::addFileSearchPaths()
{
    // runMain has already checked that the Lua engine is installed.
    engine2d::CCLuaEngine* engine = LuaScriptHook::installedEngine();
    lua_State* L = engine->luaStack()->luaState();
    const std::vector<std::string> folders = engine2d::CCFileUtils::sharedFileUtils()->getSearchPaths();
    for (const std::string& folder : folders)
    {
        if (!hasSearchPath(L, folder))
        {
            engine->addSearchPath(folder.c_str());
        }
    }
}

bool LuaWelfareScriptHook::hasSearchPath(lua_State* L, const std::string& folder)
{
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "path");
    const char* current = lua_tostring(L, -1);
    const std::string path = current ? current : "";
    lua_pop(L, 2);
    const std::string pattern = folder + kPatternSuffix;
    size_t start = 0;
    // With "a/?.lua;" the last round compares the empty piece after the separator, then start
    // passes size() and the loop ends.
    while (start <= path.size())
    {
        size_t end = path.find(kPathSeparator, start);
        if (end == std::string::npos)
        {
            end = path.size();
        }
        // Whole pieces are compared, so "myres/?.lua" does not count as folder "res".
        if (path.compare(start, end - start, pattern) == 0)
        {
            return true;
        }
        start = end + 1;
    }
    return false;
}
