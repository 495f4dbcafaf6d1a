#include "tolua_fix.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "cocoa/CCObject.h"

namespace {

// Handler ids are never reused, so a stale id can only ever name nothing.
int s_function_ref_id = 0;

const char* const kUboxKey = "tolua_ubox";

// The registry keeps each mapping table under its name and under the address of its entry
// here: a pointer key is found without hashing a string, and every script handler call
// looks its function up.
struct MappingTable
{
    const char* name;
};

const MappingTable kPtrMapping = {TOLUA_REFID_PTR_MAPPING};
const MappingTable kTypeMapping = {TOLUA_REFID_TYPE_MAPPING};
const MappingTable kFunctionMapping = {TOLUA_REFID_FUNCTION_MAPPING};

void newRegistryTable(lua_State* L, const MappingTable& table)
{
    lua_newtable(L);
    lua_pushstring(L, table.name);
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
    lua_pushlightuserdata(L, const_cast<MappingTable*>(&table));
    lua_insert(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

void pushRegistryTable(lua_State* L, const MappingTable& table)
{
    lua_pushlightuserdata(L, const_cast<MappingTable*>(&table));
    lua_rawget(L, LUA_REGISTRYINDEX);
}

// Pushes registry[table][key].
void getMapping(lua_State* L, const MappingTable& table, int key)
{
    pushRegistryTable(L, table);
    lua_rawgeti(L, -1, key);
    lua_remove(L, -2);
}

// Sets registry[table][key] to the value on top of the stack and pops it.
void setMapping(lua_State* L, const MappingTable& table, int key)
{
    pushRegistryTable(L, table);
    lua_pushvalue(L, -2);
    lua_rawseti(L, -2, key);
    lua_pop(L, 2);
}

void clearMapping(lua_State* L, const MappingTable& table, int key)
{
    lua_pushnil(L);
    setMapping(L, table, key);
}

// Pushes the table in which tolua++ keeps the one userdata of each native pointer: the
// class metatable's own, else the registry's.
void pushUbox(lua_State* L, const char* type)
{
    lua_getfield(L, LUA_REGISTRYINDEX, type);
    if (lua_istable(L, -1))
    {
        lua_pushstring(L, kUboxKey);
        lua_rawget(L, -2);
        lua_remove(L, -2);
    }
    if (lua_isnil(L, -1) || !lua_istable(L, -1))
    {
        lua_pop(L, 1);
        lua_pushstring(L, kUboxKey);
        lua_rawget(L, LUA_REGISTRYINDEX);
    }
}

bool hasClassTable(lua_State* L, const char* type)
{
    lua_getfield(L, LUA_REGISTRYINDEX, type);
    const bool found = lua_istable(L, -1);
    lua_pop(L, 1);
    return found;
}

} // namespace

void toluafix_open(lua_State* L)
{
    newRegistryTable(L, kPtrMapping);
    newRegistryTable(L, kTypeMapping);
    newRegistryTable(L, kFunctionMapping);
}

int toluafix_pushusertype_ccobject(lua_State* L, int uid, int* p_refid, void* ptr, const char* type)
{
    // tolua++ pushes nothing for a type it does not know, which would leave the caller's
    // argument count one short.
    if (ptr == nullptr || p_refid == nullptr || type == nullptr || !hasClassTable(L, type))
    {
        lua_pushnil(L);
        return -1;
    }
    if (*p_refid == 0)
    {
        *p_refid = uid;
        lua_pushlightuserdata(L, ptr);
        setMapping(L, kPtrMapping, uid);
        lua_pushstring(L, type);
        setMapping(L, kTypeMapping, uid);
    }
    tolua_pushusertype(L, ptr, type);
    return 0;
}

int toluafix_remove_ccobject_by_refid(lua_State* L, int refid)
{
    if (refid == 0)
    {
        return -1;
    }
    const int top = lua_gettop(L);

    getMapping(L, kPtrMapping, refid);
    if (lua_isnil(L, -1))
    {
        lua_settop(L, top);
        return -2;
    }
    void* ptr = lua_touserdata(L, -1);
    lua_pop(L, 1);
    clearMapping(L, kPtrMapping, refid);

    getMapping(L, kTypeMapping, refid);
    const char* type = lua_tostring(L, -1);
    if (type == nullptr)
    {
        std::printf("[LUA ERROR] remove CCObject with NULL type, refid: %d, ptr: %p\n", refid, ptr);
        lua_settop(L, top);
        return -1;
    }
    clearMapping(L, kTypeMapping, refid);

    // The type name stays on the stack below the ubox so the text stays alive.
    pushUbox(L, type);
    if (!lua_istable(L, -1))
    {
        lua_settop(L, top);
        return -3;
    }
    lua_pushlightuserdata(L, ptr);
    lua_rawget(L, -2);
    if (lua_isnil(L, -1))
    {
        lua_settop(L, top);
        return -3;
    }
    if (lua_type(L, -1) != LUA_TUSERDATA)
    {
        std::printf("[LUA ERROR] remove CCObject with NULL userdata, refid: %d, ptr: %p, type: %s\n",
                    refid, ptr, type);
        lua_settop(L, top);
        return -1;
    }
    *static_cast<void**>(lua_touserdata(L, -1)) = nullptr;
    lua_pop(L, 1);
    lua_pushlightuserdata(L, ptr);
    lua_pushnil(L);
    lua_rawset(L, -3);
    lua_settop(L, top);
    return 0;
}

int toluafix_ref_function(lua_State* L, int lo, int /*def*/)
{
    if (!lua_isfunction(L, lo))
    {
        return 0;
    }
    // The index may be relative; take the value before the stack moves.
    lua_pushvalue(L, lo);
    ++s_function_ref_id;
    setMapping(L, kFunctionMapping, s_function_ref_id);
    return s_function_ref_id;
}

void toluafix_get_function_by_refid(lua_State* L, int refid)
{
    getMapping(L, kFunctionMapping, refid);
}

void toluafix_remove_function_by_refid(lua_State* L, int refid)
{
    clearMapping(L, kFunctionMapping, refid);
}

int toluafix_isfunction(lua_State* L, int lo, const char* /*type*/, int /*def*/, tolua_Error* err)
{
    if (lua_gettop(L) >= std::abs(lo) && lua_isfunction(L, lo))
    {
        return 1;
    }
    err->index = lo;
    err->array = 0;
    err->type = "[not function]";
    return 0;
}

void toluafix_reset_function_refid()
{
    s_function_ref_id = 0;
}

void toluafix_pushccobject(lua_State* L, const engine2d::CCObject* object, const char* type)
{
    // The record keeps the script id inside the object; results declared const still name
    // an object the engine owns and may change.
    auto* target = const_cast<engine2d::CCObject*>(object);
    if (!target)
    {
        lua_pushnil(L);
        return;
    }
    toluafix_pushusertype_ccobject(L, static_cast<int>(target->m_uObjectID), &target->m_nScriptID, target, type);
}

int32_t toluafix_tointeger(lua_State* L, int lo, lua_Number def)
{
    const double kWordRange = 4294967296.0;
    const double value = tolua_tonumber(L, lo, def);
    if (!std::isfinite(value))
        return 0;
    double wrapped = std::fmod(std::trunc(value), kWordRange);
    if (wrapped < 0)
        wrapped += kWordRange;
    return static_cast<int32_t>(static_cast<uint32_t>(wrapped));
}

uint8_t toluafix_tobyte(lua_State* L, int lo, lua_Number def)
{
    return static_cast<uint8_t>(static_cast<uint32_t>(toluafix_tointeger(L, lo, def)) & 0xFFu);
}
