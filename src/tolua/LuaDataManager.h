#ifndef GAME_TOLUA_LUADATAMANAGER_H
#define GAME_TOLUA_LUADATAMANAGER_H

struct lua_State;

// The script modules over the game's data: "DataManager" (names, descriptions, images and
// stars of items, hero names, string-table texts), "PlayerRecord" (the player's heroes,
// items, currencies, stamina, levels and codes, and the reward, result and armature
// helpers) and "LuaLayer" (the recruit choice layer and the toast). A call with the wrong
// count or types of values does nothing and returns nothing.
int tolua_DataManager_open(lua_State* L);
int tolua_PlayerRecord_open(lua_State* L);
// Also hands the recruit choice layer its road to the recruit script.
int tolua_LuaLayer_open(lua_State* L);

#endif
