/*
 * Guards values that scripts pass to engine calls: a byte length is cut to the text that is there,
 * while a point count that is too large ends the call with a tolua argument error.
 */
#include "LuaBindingHelpers.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "tolua++.h"

namespace {

const int kCountArgument = 2;
// createWithData is a class function: the class table comes first.
const int kScriptDataArgument = 2;
const char* const kCountExpected = "0 or 1";

} // namespace

void script_argumentError(lua_State* L, int index, const char* function, const char* expected)
{
    tolua_Error error;
    error.index = index;
    error.array = 0;
    error.type = expected;
    // The leading "#f" makes tolua_error add the argument's index and the expected text from the
    // record above.
    const std::string message = std::string("#ferror in function '") + function + "'.";
    tolua_error(L, message.c_str(), &error);
}

void script_checkPointCount(lua_State* L, unsigned int count, const char* function)
{
    if (count <= 1)
        return;
    script_argumentError(L, kCountArgument, function, kCountExpected);
}

engine2d::CCString* CCString_createWithScriptData(lua_State* L, const char* data, unsigned int length)
{
    const char* text = data ? data : "";
    // For "abc" with a length of 10 this is min(10, 3) = 3.
    const size_t available = data ? std::min<size_t>(length, lua_objlen(L, kScriptDataArgument)) : 0;
    return engine2d::CCString::createWithData(reinterpret_cast<const unsigned char*>(text), strnlen(text, available));
}
