/*
 * Gives Lua a global table with one function that calls a native class method by name. A call is
 * checked, its class and selector are looked up in CCLuaNativeRegistry, a table argument is turned
 * into a dictionary value, and the method's result is pushed back by its declared return type.
 * Scripts get two results: true and the value, or false and an error code.
 */
#include "CCLuaObjcBridge.h"

#include <exception>
#include <string>

#include "CCLuaNativeRegistry.h"
#include "platform/CCCommon.h"

extern "C" {
#include "lua.h"
}

NS_CC_BEGIN

namespace {

const char* const kBridgeGlobal = "CCLuaObjcBridge";
const char* const kCallFunctionName = "callStaticMethod";
const char* const kSelectorArgumentMark = ":";
const char* const kExceptionThrown = "EXCEPTION THROW: %s";
const char* const kUnsupportedReturnType = "not support return type = %s";
const int kCallArgumentCount = 3;

// The length is taken from Lua, so text with zero bytes inside is kept whole. The slot must hold a
// string or a number, since other types give a null pointer; callers check this first.
std::string textAt(lua_State* L, int index)
{
    size_t length = 0;
    const char* text = lua_tolstring(L, index, &length);
    return std::string(text, length);
}

} // namespace

void CCLuaObjcBridge::luaopen_luaoc(lua_State* L)
{
    lua_newtable(L);
    lua_pushcfunction(L, callObjcStaticMethod);
    lua_setfield(L, -2, kCallFunctionName);
    lua_setglobal(L, kBridgeGlobal);
}

int CCLuaObjcBridge::fail(lua_State* L, int code)
{
    lua_pushboolean(L, 0);
    lua_pushinteger(L, code);
    return 2;
}

int CCLuaObjcBridge::callObjcStaticMethod(lua_State* L)
{
    // The count must be exactly three, so a script passes nil for a method without parameters.
    // Numbers also count as strings in this check, so a name given as 5 is read as "5".
    if (lua_gettop(L) != kCallArgumentCount || !lua_isstring(L, 1) || !lua_isstring(L, 2))
    {
        return fail(L, kLuaBridgeErrorInvalidParameters);
    }
    const std::string className = textAt(L, 1);
    const std::string methodName = textAt(L, 2);
    const CCLuaNativeRegistry* registry = CCLuaNativeRegistry::sharedRegistry();
    // The order of the checks decides the code a script sees: an unknown class is reported before
    // an empty method name.
    if (!registry->hasClass(className))
    {
        return fail(L, kLuaBridgeErrorClassNotFound);
    }
    if (methodName.empty())
    {
        return fail(L, kLuaBridgeErrorNoSelector);
    }
    // Any table, even an empty one, picks the selector with the mark: ("Ads", "show", {}) looks
    // for "show:", while nil or another type looks for "show".
    const bool withArguments = lua_istable(L, 3);
    const std::string selector = withArguments ? methodName + kSelectorArgumentMark : methodName;
    const CCLuaNativeMethod* method = registry->classMethod(className, selector);
    if (!method)
    {
        return fail(L, kLuaBridgeErrorMethodNotFound);
    }

    const CCLuaNativeValue argument = withArguments ? dictionaryFromTable(L, 3) : CCLuaNativeValue();
    CCLuaNativeValue result;
    try
    {
        result = method->call(argument);
    }
    catch (const std::exception& exception)
    {
        CCLog(kExceptionThrown, exception.what());
        return fail(L, kLuaBridgeErrorExceptionOccurred);
    }
    // The status goes first and pushResult adds exactly one value, which makes the two results
    // returned.
    lua_pushboolean(L, 1);
    pushResult(L, *method, result);
    return 2;
}

// Each key is converted to text on a copy: converting the walk's own key would turn a
// number key into a string and break lua_next.
CCLuaNativeValue CCLuaObjcBridge::dictionaryFromTable(lua_State* L, int index)
{
    // The index must be absolute, as the 3 passed by the caller is, because the walk pushes onto
    // the stack and a relative index would shift.
    CCLuaNativeValue::Dictionary entries;
    lua_pushnil(L);
    while (lua_next(L, index) != 0)
    {
        lua_pushvalue(L, -2);
        const char* key = lua_tostring(L, -1);
        CCLuaNativeValue value;
        // The stack now holds key, value and key copy, so -2 is the value. Keys that are neither
        // strings nor numbers have no text and are skipped. The keys 1 and "1" share the text "1",
        // so the one visited later wins.
        if (key && argumentValue(L, -2, &value))
        {
            entries[key] = value;
        }
        // Removes the copy and the value but leaves the original key, which lua_next needs to go
        // on.
        lua_pop(L, 2);
    }
    return CCLuaNativeValue::dictionaryValue(entries);
}

// Values of kinds a dictionary cannot hold (tables, userdata, threads) are left out.
bool CCLuaObjcBridge::argumentValue(lua_State* L, int index, CCLuaNativeValue* value)
{
    // A number becomes a float even when it is whole. A function becomes an int, the id
    // retainLuaFunction gives it, which the native method can read with toInt.
    switch (lua_type(L, index))
    {
    case LUA_TBOOLEAN: *value = CCLuaNativeValue::booleanValue(lua_toboolean(L, index) != 0); return true;
    case LUA_TNUMBER: *value = CCLuaNativeValue::floatValue(static_cast<float>(lua_tonumber(L, index))); return true;
    case LUA_TSTRING: *value = CCLuaNativeValue::stringValue(textAt(L, index)); return true;
    case LUA_TFUNCTION: *value = CCLuaNativeValue::intValue(retainLuaFunction(L, index, nullptr)); return true;
    default: return false;
    }
}

// The method's declared type decides the conversion, not the kind of the result, except for "@". A
// float 2.7 returned under "i" reaches the script as 2. Each branch pushes one value, nil for an
// unsupported code, because the caller counts on it.
void CCLuaObjcBridge::pushResult(lua_State* L, const CCLuaNativeMethod& method, const CCLuaNativeValue& result)
{
    const std::string& type = method.returnType;
    if (type == "v")
    {
        lua_pushnil(L);
    }
    else if (type == "@")
    {
        pushValue(L, result);
    }
    else if (type == "c")
    {
        lua_pushboolean(L, result.toBoolean());
    }
    else if (type == "i")
    {
        lua_pushinteger(L, result.toInt());
    }
    else if (type == "f")
    {
        lua_pushnumber(L, result.toFloat());
    }
    else
    {
        CCLog(kUnsupportedReturnType, type.c_str());
        lua_pushnil(L);
    }
}

// Chooses by the value's own kind and leaves one value on the stack, calling itself for dictionary
// entries.
void CCLuaObjcBridge::pushValue(lua_State* L, const CCLuaNativeValue& value)
{
    switch (value.getType())
    {
    case CCLuaNativeValue::kNull: lua_pushnil(L); break;
    case CCLuaNativeValue::kBoolean: lua_pushboolean(L, value.toBoolean()); break;
    case CCLuaNativeValue::kInt: lua_pushinteger(L, value.toInt()); break;
    case CCLuaNativeValue::kFloat: lua_pushnumber(L, value.toFloat()); break;
    case CCLuaNativeValue::kString: lua_pushlstring(L, value.toString().data(), value.toString().size()); break;
    case CCLuaNativeValue::kDictionary:
        lua_newtable(L);
        for (const auto& entry : value.toDictionary())
        {
            lua_pushlstring(L, entry.first.data(), entry.first.size());
            pushValue(L, entry.second);
            // Takes the key and value off, leaving the table on top for the next entry. A null
            // entry sets nil, so its key is absent from the table.
            lua_rawset(L, -3);
        }
        break;
    case CCLuaNativeValue::kArray:
    {
        // An array reaches the script as its display text and not as a table: 1 and 2 arrive as
        // the string "(1, 2)".
        const std::string text = value.description();
        lua_pushlstring(L, text.data(), text.size());
        break;
    }
    }
}

NS_CC_END
