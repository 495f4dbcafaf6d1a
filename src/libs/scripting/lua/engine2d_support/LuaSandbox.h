#ifndef SCRIPTING_LUA_ENGINE2D_SUPPORT_LUASANDBOX_H
#define SCRIPTING_LUA_ENGINE2D_SUPPORT_LUASANDBOX_H

#include <cstddef>
#include <string>
#include <vector>

extern "C" {
#include "lua.h"
}

// Scripts come from the resources and from hot updates, so they are kept to the game: the
// script state loses what reaches outside it (running programs, files, native libraries,
// the debug library's access to every value), and only source text is ever compiled, since
// a precompiled chunk can break the virtual machine's memory safety.
class LuaSandbox
{
public:
    // Trims the standard libraries of a state that has them all open, and replaces every
    // loading function left to scripts with one that refuses precompiled chunks.
    static void apply(lua_State* L);

    // luaL_loadbuffer for source text only: a precompiled chunk leaves an error message on the
    // stack and answers LUA_ERRSYNTAX, like a chunk that does not compile.
    static int loadChunk(lua_State* L, const char* bytes, size_t size, const char* chunkName);
    // luaL_loadfile through loadChunk: a first line starting with "#" is skipped as there.
    static int loadFile(lua_State* L, const char* path);

    // A folder the engine itself adds to the module search: its modules may load like those
    // of the resource roots. Kept where scripts cannot reach, so package.path adds none.
    static void trustModuleFolder(lua_State* L, const char* folder);

    // Makes the searchers in package.loaders now the only ones require asks: a searcher a script
    // adds to the table later, or a table it puts in its place, is never asked.
    static void sealSearchers(lua_State* L);

private:
    static void trimOs(lua_State* L);
    static void removeIo(lua_State* L);
    static void keepTracebackOnly(lua_State* L);
    static void replaceSearchers(lua_State* L);
    static void replaceBaseLoaders(lua_State* L);

    static int loadString(lua_State* L);
    static int loadFromReader(lua_State* L);
    static int searchLuaFile(lua_State* L);
    static bool isLoadableModuleFile(lua_State* L, const std::string& candidate);
    static int require(lua_State* L);
    static void findModule(lua_State* L, const char* name);
    static std::vector<std::string> trustedModuleFolders(lua_State* L);
    static void pushTrustedFolders(lua_State* L);
};

#endif
