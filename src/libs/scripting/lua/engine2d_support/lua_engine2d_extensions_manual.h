#ifndef ENGINE2D_LUA_LUA_ENGINE2D_EXTENSIONS_MANUAL_H
#define ENGINE2D_LUA_LUA_ENGINE2D_EXTENSIONS_MANUAL_H

struct lua_State;

// Adds to the scroll view, table view and cell class tables the functions that attach script
// delegates and data sources; the generated registration must have run first.
int register_all_engine2d_extension_manual(lua_State* L);

#endif
