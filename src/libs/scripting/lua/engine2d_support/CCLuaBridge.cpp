/*
 * Gives script functions integer ids and counts how often each was handed out. One registry table
 * maps function to id, the other id to count, and the counter for new ids is shared by the whole
 * process.
 */
#include "CCLuaBridge.h"

extern "C" {
#include "lua.h"
}

NS_CC_BEGIN

namespace {

const char* const kFunctionIdTable = "lua_bridge_function_id";
const char* const kRetainCountTable = "lua_bridge_function_id_retain";

// Pushes the registry table of that name, putting an empty one there if it holds no table.
void pushRegistryTable(lua_State* L, const char* name)
{
    lua_getfield(L, LUA_REGISTRYINDEX, name);
    if (!lua_istable(L, -1))
    {
        lua_pop(L, 1);
        lua_newtable(L);
        // lua_setfield pops one copy; the other stays on top for the caller.
        lua_pushvalue(L, -1);
        lua_setfield(L, LUA_REGISTRYINDEX, name);
    }
}

} // namespace

int CCLuaBridge::s_newFunctionId = 0;

int CCLuaBridge::retainLuaFunction(lua_State* L, int functionIndex, int* retainCountReturn)
{
    const int top = lua_gettop(L);
    // Made absolute before anything is pushed: with top 3, index -1 becomes 3 and stays right as
    // the stack grows.
    const int function = functionIndex < 0 ? top + functionIndex + 1 : functionIndex;
    pushRegistryTable(L, kFunctionIdTable);
    const int ids = lua_gettop(L);
    pushRegistryTable(L, kRetainCountTable);
    const int counts = lua_gettop(L);

    lua_pushvalue(L, function);
    lua_rawget(L, ids);
    int functionId = static_cast<int>(lua_tointeger(L, -1));
    if (!lua_isnumber(L, -1))
    {
        functionId = ++s_newFunctionId;
        lua_pushvalue(L, function);
        lua_pushinteger(L, functionId);
        lua_rawset(L, ids);
    }

    lua_pushinteger(L, functionId);
    lua_rawget(L, counts);
    const int retainCount = lua_isnumber(L, -1) ? static_cast<int>(lua_tointeger(L, -1)) + 1 : 1;
    lua_pushinteger(L, functionId);
    lua_pushinteger(L, retainCount);
    lua_rawset(L, counts);

    if (retainCountReturn)
    {
        *retainCountReturn = retainCount;
    }
    // Drops both tables and all temporaries, leaving the caller's stack as it was.
    lua_settop(L, top);
    return functionId;
}

void CCLuaBridge::resetFunctionIds()
{
    // Resets the counter only; a state that kept its tables would see ids given out twice.
    s_newFunctionId = 0;
}

NS_CC_END
