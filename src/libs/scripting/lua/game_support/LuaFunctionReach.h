#ifndef SCRIPTING_GAME_SUPPORT_LUAFUNCTIONREACH_H
#define SCRIPTING_GAME_SUPPORT_LUAFUNCTIONREACH_H

struct lua_State;

// Whether a function can read the argument at a given position. A Lua function that names
// fewer parameters and takes no "..." never sees the arguments past them, so a caller may
// spare building an argument that costs much (a table of every byte of a long reply). The
// answer comes from the function's compiled header (its parameter count and vararg flag);
// a C function, or a header this check does not read with certainty, counts as seeing every
// argument.
class LuaFunctionReach
{
public:
    // index: the function's place on the stack; position: counted from 1.
    static bool seesArgument(lua_State* L, int index, int position);
};

#endif
