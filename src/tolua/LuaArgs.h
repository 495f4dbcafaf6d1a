#ifndef GAME_TOLUA_LUAARGS_H
#define GAME_TOLUA_LUAARGS_H

#include "tolua++.h"
#include "tolua_fix.h"

// How the game's script modules read the values a script passes.
namespace LuaArgs {

inline bool isUserType(lua_State* L, int index, const char* type)
{
    tolua_Error error;
    return tolua_isusertype(L, index, type, 0, &error) != 0;
}

// Null for a value of another type, and for one whose object has been released.
template <typename T>
T* userTypeAt(lua_State* L, int index, const char* type)
{
    return isUserType(L, index, type) ? static_cast<T*>(tolua_tousertype(L, index, nullptr)) : nullptr;
}

// A negative number wraps to a large one, which the callee refuses as beyond its range.
inline unsigned int unsignedAt(lua_State* L, int index)
{
    return static_cast<unsigned int>(toluafix_tointeger(L, index, 0));
}

} // namespace LuaArgs

#endif
