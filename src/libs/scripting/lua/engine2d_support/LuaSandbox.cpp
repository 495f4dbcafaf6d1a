#include "LuaSandbox.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/ScriptFileAccess.h"

extern "C" {
#include "lauxlib.h"
#include "lualib.h"
}

namespace {

// lua_load takes any chunk starting with this byte for a precompiled one.
const char kBytecodeMark = LUA_SIGNATURE[0];
const char* const kBytecodeRefused = "precompiled chunk refused: %s";
const char* const kCannotOpen = "cannot open %s: %s";
const char* const kModuleLoadError = "error loading module '%s' from file '%s':\n\t%s";
// The registry key of the folders the engine added to the module search.
const char* const kTrustedFoldersKey = "engine2d.trusted_module_folders";
// The registry key of the searchers require asks, in order.
const char* const kSealedSearchersKey = "engine2d.module_searchers";
// Marks a module whose loading has begun, as Lua's own require does, to catch loops.
const char kLoadingMark = 0;

// What a script may still ask of the operating system: clocks and dates.
const char* const kRemovedOsFunctions[] = {"execute", "exit", "remove", "rename", "tmpname", "getenv", "setlocale"};
// The searchers of a freshly opened state: preload, Lua files, C libraries, C root libraries.
const int kLuaFileSearcher = 2;
const int kSearchersKept = 2;

void setField(lua_State* L, const char* table, const char* field)
{
    lua_getglobal(L, table);
    lua_insert(L, -2);
    lua_setfield(L, -2, field);
    lua_pop(L, 1);
}

// Pushes the whole file, or nil when it cannot be read.
bool pushFile(lua_State* L, const char* path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        return false;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // As luaL_loadfile does: a "#!" line is skipped, its line end kept for the line numbers.
    if (!bytes.empty() && bytes[0] == '#')
    {
        bytes.erase(0, bytes.find('\n') == std::string::npos ? bytes.size() : bytes.find('\n'));
    }
    lua_pushlstring(L, bytes.data(), bytes.size());
    return true;
}

// The load functions' answer: the function, or nil and the message.
int loadResult(lua_State* L, int status)
{
    if (status == 0)
    {
        return 1;
    }
    lua_pushnil(L);
    lua_insert(L, -2);
    return 2;
}

} // namespace

void LuaSandbox::apply(lua_State* L)
{
    trimOs(L);
    removeIo(L);
    keepTracebackOnly(L);
    replaceSearchers(L);
    replaceBaseLoaders(L);
}

int LuaSandbox::loadChunk(lua_State* L, const char* bytes, size_t size, const char* chunkName)
{
    if (size > 0 && bytes[0] == kBytecodeMark)
    {
        lua_pushfstring(L, kBytecodeRefused, chunkName);
        return LUA_ERRSYNTAX;
    }
    return luaL_loadbuffer(L, bytes, size, chunkName);
}

int LuaSandbox::loadFile(lua_State* L, const char* path)
{
    errno = 0;
    if (!pushFile(L, path))
    {
        lua_pushfstring(L, kCannotOpen, path, std::strerror(errno));
        return LUA_ERRFILE;
    }
    size_t size = 0;
    const char* bytes = lua_tolstring(L, -1, &size);
    lua_pushfstring(L, "@%s", path);
    const int status = loadChunk(L, bytes, size, lua_tostring(L, -1));
    // Only the chunk or the message stays.
    lua_replace(L, -3);
    lua_pop(L, 1);
    return status;
}

void LuaSandbox::trimOs(lua_State* L)
{
    for (const char* name : kRemovedOsFunctions)
    {
        lua_pushnil(L);
        setField(L, LUA_OSLIBNAME, name);
    }
}

void LuaSandbox::removeIo(lua_State* L)
{
    lua_pushnil(L);
    lua_setglobal(L, LUA_IOLIBNAME);
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "loaded");
    lua_pushnil(L);
    lua_setfield(L, -2, LUA_IOLIBNAME);
    lua_pop(L, 2);
}

void LuaSandbox::keepTracebackOnly(lua_State* L)
{
    lua_getglobal(L, LUA_DBLIBNAME);
    lua_getfield(L, -1, "traceback");
    lua_createtable(L, 0, 1);
    lua_insert(L, -2);
    lua_setfield(L, -2, "traceback");
    lua_pushvalue(L, -1);
    lua_setglobal(L, LUA_DBLIBNAME);
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "loaded");
    lua_pushvalue(L, -3);
    lua_setfield(L, -2, LUA_DBLIBNAME);
    lua_pop(L, 4);
}

void LuaSandbox::replaceSearchers(lua_State* L)
{
    lua_getglobal(L, "package");
    lua_pushnil(L);
    lua_setfield(L, -2, "loadlib");
    lua_pushstring(L, "");
    lua_setfield(L, -2, "cpath");
    lua_getfield(L, -1, "loaders");
    for (int i = static_cast<int>(lua_objlen(L, -1)); i > kSearchersKept; --i)
    {
        lua_pushnil(L);
        lua_rawseti(L, -2, i);
    }
    lua_pushcfunction(L, searchLuaFile);
    lua_rawseti(L, -2, kLuaFileSearcher);
    lua_pop(L, 2);
    lua_pushnil(L);
    lua_setglobal(L, "loadlib");
}

void LuaSandbox::replaceBaseLoaders(lua_State* L)
{
    lua_pushcfunction(L, loadString);
    lua_setglobal(L, "loadstring");
    lua_pushcfunction(L, loadFromReader);
    lua_setglobal(L, "load");
    // Both read any file of the machine; modules come through require.
    lua_pushnil(L);
    lua_setglobal(L, "loadfile");
    lua_pushnil(L);
    lua_setglobal(L, "dofile");
}

int LuaSandbox::loadString(lua_State* L)
{
    size_t size = 0;
    const char* bytes = luaL_checklstring(L, 1, &size);
    const char* chunkName = luaL_optstring(L, 2, bytes);
    return loadResult(L, loadChunk(L, bytes, size, chunkName));
}

// load(reader [, chunkname]): the reader's pieces until it gives nil or an empty string.
int LuaSandbox::loadFromReader(lua_State* L)
{
    luaL_checktype(L, 1, LUA_TFUNCTION);
    const char* chunkName = luaL_optstring(L, 2, "=(load)");
    luaL_Buffer buffer;
    luaL_buffinit(L, &buffer);
    for (;;)
    {
        lua_pushvalue(L, 1);
        lua_call(L, 0, 1);
        if (lua_isnil(L, -1) || (lua_isstring(L, -1) && lua_objlen(L, -1) == 0))
        {
            lua_pop(L, 1);
            break;
        }
        if (!lua_isstring(L, -1))
        {
            return luaL_error(L, "reader function must return a string");
        }
        luaL_addvalue(&buffer);
    }
    luaL_pushresult(&buffer);
    size_t size = 0;
    const char* bytes = lua_tolstring(L, -1, &size);
    return loadResult(L, loadChunk(L, bytes, size, chunkName));
}

// Lua's own file searcher over package.path, loading through loadFile.
int LuaSandbox::searchLuaFile(lua_State* L)
{
    const char* name = luaL_checkstring(L, 1);
    const char* fileName = luaL_gsub(L, name, ".", LUA_DIRSEP);
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "path");
    const char* path = lua_tostring(L, -1);
    if (!path)
    {
        return luaL_error(L, "'package.path' must be a string");
    }
    const std::string templates(path);
    std::string tried;
    size_t start = 0;
    while (start <= templates.size())
    {
        const size_t end = std::min(templates.find(*LUA_PATHSEP, start), templates.size());
        std::string candidate = templates.substr(start, end - start);
        start = end + 1;
        if (candidate.empty())
        {
            continue;
        }
        for (size_t mark = candidate.find(*LUA_PATH_MARK); mark != std::string::npos;
             mark = candidate.find(*LUA_PATH_MARK, mark + std::strlen(fileName)))
        {
            candidate.replace(mark, 1, fileName);
        }
        if (!isLoadableModuleFile(L, candidate))
        {
            tried += "\n\tno file '" + candidate + "'";
            continue;
        }
        if (loadFile(L, candidate.c_str()) != 0)
        {
            return luaL_error(L, kModuleLoadError, lua_tostring(L, 1), candidate.c_str(), lua_tostring(L, -1));
        }
        return 1;
    }
    lua_pushlstring(L, tried.data(), tried.size());
    return 1;
}

// Nothing is opened before the folder is known to be allowed: opening a FIFO planted in
// the writable directory would block the program until something wrote to it. Only an
// existing candidate is checked, so that absent ones log no refusal.
bool LuaSandbox::isLoadableModuleFile(lua_State* L, const std::string& candidate)
{
    std::error_code error;
    return std::filesystem::exists(candidate, error)
           && engine2d::ScriptFileAccess::mayLoadScript(candidate, trustedModuleFolders(L))
           && std::filesystem::is_regular_file(candidate, error);
}

void LuaSandbox::trustModuleFolder(lua_State* L, const char* folder)
{
    pushTrustedFolders(L);
    lua_pushstring(L, folder);
    lua_rawseti(L, -2, static_cast<int>(lua_objlen(L, -2)) + 1);
    lua_pop(L, 1);
}

std::vector<std::string> LuaSandbox::trustedModuleFolders(lua_State* L)
{
    std::vector<std::string> folders;
    pushTrustedFolders(L);
    const int count = static_cast<int>(lua_objlen(L, -1));
    for (int i = 1; i <= count; ++i)
    {
        lua_rawgeti(L, -1, i);
        folders.push_back(lua_tostring(L, -1));
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return folders;
}

// Pushes the registry's list of trusted folders, made empty on first use.
void LuaSandbox::pushTrustedFolders(lua_State* L)
{
    lua_getfield(L, LUA_REGISTRYINDEX, kTrustedFoldersKey);
    if (lua_istable(L, -1))
    {
        return;
    }
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushvalue(L, -1);
    lua_setfield(L, LUA_REGISTRYINDEX, kTrustedFoldersKey);
}

void LuaSandbox::sealSearchers(lua_State* L)
{
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "loaders");
    lua_newtable(L);
    const int count = static_cast<int>(lua_objlen(L, -2));
    for (int i = 1; i <= count; ++i)
    {
        lua_rawgeti(L, -2, i);
        lua_rawseti(L, -2, i);
    }
    lua_setfield(L, LUA_REGISTRYINDEX, kSealedSearchersKey);
    lua_pop(L, 2);
    lua_pushcfunction(L, require);
    lua_setglobal(L, "require");
}

// Lua's require, asking the sealed searchers instead of package.loaders.
int LuaSandbox::require(lua_State* L)
{
    const char* name = luaL_checkstring(L, 1);
    lua_settop(L, 1);
    lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");
    lua_getfield(L, 2, name);
    if (lua_toboolean(L, -1))
    {
        if (lua_touserdata(L, -1) == &kLoadingMark)
        {
            return luaL_error(L, "loop or previous error loading module '%s'", name);
        }
        return 1;
    }
    lua_pop(L, 1);
    findModule(L, name);
    lua_pushlightuserdata(L, const_cast<char*>(&kLoadingMark));
    lua_setfield(L, 2, name);
    lua_pushstring(L, name);
    lua_call(L, 1, 1);
    if (!lua_isnil(L, -1))
    {
        lua_setfield(L, 2, name);
    }
    lua_getfield(L, 2, name);
    // A module that returned nothing and set nothing counts as loaded.
    if (lua_touserdata(L, -1) == &kLoadingMark)
    {
        lua_pushboolean(L, 1);
        lua_pushvalue(L, -1);
        lua_setfield(L, 2, name);
    }
    return 1;
}

// Leaves the module's loader on the stack, or raises Lua's "not found" error with every
// searcher's reason.
void LuaSandbox::findModule(lua_State* L, const char* name)
{
    lua_getfield(L, LUA_REGISTRYINDEX, kSealedSearchersKey);
    const int searchers = lua_gettop(L);
    lua_pushliteral(L, "");
    for (int i = 1;; ++i)
    {
        lua_rawgeti(L, searchers, i);
        if (lua_isnil(L, -1))
        {
            luaL_error(L, "module '%s' not found:%s", name, lua_tostring(L, -2));
        }
        lua_pushstring(L, name);
        lua_call(L, 1, 1);
        if (lua_isfunction(L, -1))
        {
            break;
        }
        if (lua_isstring(L, -1))
        {
            lua_concat(L, 2);
        }
        else
        {
            lua_pop(L, 1);
        }
    }
    lua_replace(L, searchers);
    lua_settop(L, searchers);
}
