#ifndef ENGINE2D_LUA_TOLUA_FIX_H
#define ENGINE2D_LUA_TOLUA_FIX_H

#include <cstdint>

#include "tolua++.h"

namespace engine2d {
class CCObject;
}

// A package parameter of this type is a script function, stored as a handler id.
typedef int LUA_FUNCTION;

// Native code names script functions by handler ids and engine objects by their object ids;
// the Lua side of both lives in three registry tables kept here.

#define TOLUA_REFID_PTR_MAPPING "toluafix_refid_ptr_mapping"
#define TOLUA_REFID_TYPE_MAPPING "toluafix_refid_type_mapping"
#define TOLUA_REFID_FUNCTION_MAPPING "toluafix_refid_function_mapping"

// Creates the three registry tables, replacing any that exist.
void toluafix_open(lua_State* L);

// Pushes the object as a userdata of the type, recording id and type at its first push.
// 0 on success; -1 (nil pushed) for a null object or script id field, or a type with no
// class table.
int toluafix_pushusertype_ccobject(lua_State* L, int uid, int* p_refid, void* ptr, const char* type);

// Forgets a dying object and disconnects its userdata: 0 done, -1 no id or a broken entry,
// -2 no such object, -3 no userdata.
int toluafix_remove_ccobject_by_refid(lua_State* L, int refid);

// Stores the function at the index under a new handler id; 0 when it is no function.
int toluafix_ref_function(lua_State* L, int lo, int def);
// Pushes the function stored under the id, or nil.
void toluafix_get_function_by_refid(lua_State* L, int refid);
void toluafix_remove_function_by_refid(lua_State* L, int refid);

// Argument check of the bindings for function arguments.
int toluafix_isfunction(lua_State* L, int lo, const char* type, int def, tolua_Error* err);

// Starts handler ids again from 1; only the test kit calls it, between tests.
void toluafix_reset_function_refid();

// Pushes an engine object (nil for null) under the type, recorded by its object id.
void toluafix_pushccobject(lua_State* L, const engine2d::CCObject* object, const char* type);

// Script numbers reach integer and byte parameters through these: a plain cast is undefined
// for values out of range and for NaN. The integer is truncated toward zero and wrapped to
// 32 bits (4294967295 reads as -1), a byte keeps its low 8 bits, and NaN or an infinity is 0.
int32_t toluafix_tointeger(lua_State* L, int lo, lua_Number def);
uint8_t toluafix_tobyte(lua_State* L, int lo, lua_Number def);

#endif
