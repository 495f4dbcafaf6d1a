#ifndef ENGINE2D_LUA_ENGINE2DLUALOADER_H
#define ENGINE2D_LUA_ENGINE2DLUALOADER_H

struct lua_State;

// A searcher of package.loaders that finds script modules among the resources, through the
// file utilities' search paths, in place of the plain file system: the module name a.b is
// the resource a/b.lua. Returns the compiled chunk, or the bare module name as the searcher's
// message when there is no such resource; raises when the resource does not compile.
int engine2d_lua_loader(lua_State* L);

#endif
