/*
 * Checks how LuaFunctionReach::seesArgument decides whether a Lua function would receive the
 * argument at a given position. Most checks go through sees, which compiles a chunk, runs it and
 * asks about the value it returns, while the last test places a function on the stack itself.
 */
#include <string>

#include <gtest/gtest.h>

#include "LuaFunctionReach.h"
#include "LuaTestKit.h"

extern "C" {
#include "lauxlib.h"
#include "lua.h"
}

namespace {

class LuaFunctionReachTest : public testkit::LuaStackTest
{
protected:
    // Whether the function a chunk returns, loaded under a chunk name, sees an argument.
    bool sees(const std::string& chunk, int position, const std::string& chunkName = "=reach")
    {
        // The height is saved so that settop can drop whatever the chunk left.
        const int top = lua_gettop(L());
        EXPECT_EQ(0, luaL_loadbuffer(L(), chunk.data(), chunk.size(), chunkName.c_str()));
        EXPECT_EQ(0, lua_pcall(L(), 0, 1, 0));
        const bool seen = LuaFunctionReach::seesArgument(L(), -1, position);
        lua_settop(L(), top);
        return seen;
    }
};

TEST_F(LuaFunctionReachTest, AnswersFromTheParametersAFunctionNames)
{
    struct Case
    {
        const char* chunk;
        int position;
        bool seen;
    };
    // Two named parameters see position 2 but not 3. Varargs, a C function such as print and even
    // a value that is no function all answer true.
    const Case cases[] = {
        {"return function(id, text) end", 3, false},
        {"return function(id, text) end", 2, true},
        {"return function() end", 1, false},
        {"return function(id, text, bytes) end", 3, true},
        {"return function(...) end", 3, true},
        {"return function(id, ...) end", 3, true},
        {"return print", 3, true},
        {"return 42", 3, true},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.seen, sees(c.chunk, c.position)) << c.chunk << " at " << c.position;
    }
}

TEST_F(LuaFunctionReachTest, ReadsPastASourceNameOfAnyLength)
{
    // Answering false for position 3 requires the real parameter count, so this shows it was found
    // behind a name of 305 characters.
    EXPECT_FALSE(sees("return function(id, text) end", 3, "@" + std::string(300, 's') + ".lua"));
    // Too long a name to read the header past: the function counts as seeing everything.
    EXPECT_TRUE(sees("return function(id, text) end", 3, "@" + std::string(9000, 's') + ".lua"));
}

TEST_F(LuaFunctionReachTest, LeavesTheStackAsItFoundIt)
{
    runChunk("two = function(a, b) end");
    lua_getglobal(L(), "two");
    const int top = lua_gettop(L());
    // The function is given by absolute index here, where sees uses -1.
    EXPECT_FALSE(LuaFunctionReach::seesArgument(L(), top, 3));
    EXPECT_EQ(top, lua_gettop(L()));
    EXPECT_TRUE(lua_isfunction(L(), top));
    lua_pop(L(), 1);
}

} // namespace
