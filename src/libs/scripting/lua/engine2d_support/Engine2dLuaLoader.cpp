#include "Engine2dLuaLoader.h"
#include "LuaSandbox.h"

#include <memory>
#include <string>

#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"
#include "platform/ScriptFileAccess.h"

extern "C" {
#include "lauxlib.h"
#include "lua.h"
}

namespace {

const char* const kScriptSuffix = ".lua";
const char* const kNoFileData = "can not get file data of %s";
const char* const kLoadError = "error loading module %s from file %s :\n\t%s";

// a.b -> a/b.lua; a.b.lua -> a/b.lua (everything from the last ".lua" on goes first).
std::string moduleFileName(const std::string& moduleName)
{
    std::string fileName = moduleName;
    const size_t suffix = fileName.rfind(kScriptSuffix);
    if (suffix != std::string::npos)
    {
        fileName.erase(suffix);
    }
    for (char& c : fileName)
    {
        if (c == '.')
        {
            c = '/';
        }
    }
    return fileName + kScriptSuffix;
}

// The whole resource, or null when the lookup does not find it. A name the lookup does not
// find comes back from it unchanged and would be opened in the working directory, which is
// no resource directory: modules come only from the search paths.
unsigned char* readResource(const std::string& fileName, unsigned long* size)
{
    engine2d::CCFileUtils* fileUtils = engine2d::CCFileUtils::sharedFileUtils();
    const std::string fullPath = fileUtils->fullPathForFilename(fileName.c_str());
    if (!fileUtils->isAbsolutePath(fullPath) || !engine2d::ScriptFileAccess::mayLoadScript(fullPath))
    {
        return nullptr;
    }
    return fileUtils->getFileData(fullPath.c_str(), "rb", size);
}

} // namespace

int engine2d_lua_loader(lua_State* L)
{
    using engine2d::CCLog;
    size_t nameLength = 0;
    const char* name = luaL_checklstring(L, 1, &nameLength);
    const std::string moduleName(name, nameLength);
    const std::string fileName = moduleFileName(moduleName);

    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> bytes(readResource(fileName, &size));
    if (!bytes)
    {
        CCLog(kNoFileData, fileName.c_str());
        lua_pushlstring(L, moduleName.data(), moduleName.size());
        return 1;
    }
    const int status = LuaSandbox::loadChunk(L, reinterpret_cast<const char*>(bytes.get()), size, fileName.c_str());
    bytes.reset();
    if (status != 0)
    {
        const char* message = lua_tostring(L, -1);
        const std::string reason = message ? message : "";
        return luaL_error(L, kLoadError, moduleName.c_str(), fileName.c_str(), reason.c_str());
    }
    return 1;
}
