#ifndef ENGINE2D_LUA_CCLUABRIDGE_H
#define ENGINE2D_LUA_CCLUABRIDGE_H

#include "platform/CCPlatformMacros.h"

struct lua_State;

NS_CC_BEGIN

// Result codes of a native call made by a script (second result, after false).
enum
{
    kLuaBridgeErrorInvalidParameters = -1,
    kLuaBridgeErrorClassNotFound = -2,
    kLuaBridgeErrorNoSelector = -3,
    kLuaBridgeErrorExceptionOccurred = -4,
    kLuaBridgeErrorMethodNotFound = -5,
};

// Script functions handed to native code travel as function ids: one id per distinct
// function, with a count of how often it was handed out, both kept in registry tables.
class CCLuaBridge
{
public:
    // The id of the function at the index (top-relative indices included), made on its first
    // use; the id's retain count goes up by one and is written to retainCountReturn if given.
    static int retainLuaFunction(lua_State* L, int functionIndex, int* retainCountReturn);

    // Ids start again from 1, as in a new process; for a fresh Lua state.
    static void resetFunctionIds();

protected:
    static int s_newFunctionId;
};

NS_CC_END

#endif
