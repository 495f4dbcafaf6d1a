#include "LuaBindingHelpers.h"

#include <string>

#include "tolua++.h"

namespace {

const int kCountArgument = 2;
const char* const kCountExpected = "0 or 1";

} // namespace

void script_checkPointCount(lua_State* L, unsigned int count, const char* function)
{
    if (count <= 1)
        return;
    tolua_Error error;
    error.index = kCountArgument;
    error.array = 0;
    error.type = kCountExpected;
    const std::string message = std::string("#ferror in function '") + function + "'.";
    tolua_error(L, message.c_str(), &error);
}
