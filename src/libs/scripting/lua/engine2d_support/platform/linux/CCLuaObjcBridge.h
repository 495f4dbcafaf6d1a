#ifndef ENGINE2D_LUA_CCLUAOBJCBRIDGE_H
#define ENGINE2D_LUA_CCLUAOBJCBRIDGE_H

#include "CCLuaBridge.h"
#include "CCLuaNativeValue.h"

NS_CC_BEGIN

struct CCLuaNativeMethod;

// Lets scripts call class methods of native classes by name, without a generated binding:
// CCLuaObjcBridge.callStaticMethod(className, methodName, argumentsOrNil) gives true and the
// result, or false and one of the kLuaBridgeError codes. Classes come from
// CCLuaNativeRegistry.
class CCLuaObjcBridge : public CCLuaBridge
{
public:
    // Sets the script global "CCLuaObjcBridge".
    static void luaopen_luaoc(lua_State* L);

    // The script function callStaticMethod; always two results, never raises.
    static int callObjcStaticMethod(lua_State* L);

    // Pushes one Lua value: a dictionary as a table (recursively), an array as its
    // description, null as nil.
    static void pushValue(lua_State* L, const CCLuaNativeValue& value);

private:
    static int fail(lua_State* L, int code);
    static CCLuaNativeValue dictionaryFromTable(lua_State* L, int index);
    static bool argumentValue(lua_State* L, int index, CCLuaNativeValue* value);
    static void pushResult(lua_State* L, const CCLuaNativeMethod& method, const CCLuaNativeValue& result);
};

NS_CC_END

#endif
