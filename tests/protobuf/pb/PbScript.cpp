/*
 * Opens a Lua state with the pb module and the chunk helpers for each test, and closes it
 * afterwards. Running a chunk turns its results, or its error, into plain strings and restores the
 * stack height, so runs can follow one another while globals persist.
 */
#include "PbScript.h"

#include "pb.h"

extern "C" {
#include "lauxlib.h"
#include "lua.h"
#include "lualib.h"
}

namespace testkit {

namespace {

const char* const kHelpers = R"lua(
function bytes(...) return string.char(...) end
function hex(s)
  local parts = {}
  for i = 1, #s do parts[i] = string.format('%02X', s:byte(i)) end
  return table.concat(parts, ' ')
end
function encoded(f, ...)
  local out = {}
  f(function(s) out[#out + 1] = s end, ...)
  return hex(table.concat(out)), #out
end
)lua";

} // namespace

void PbScriptTest::SetUp()
{
    m_state = luaL_newstate();
    luaL_openlibs(m_state);
    ASSERT_EQ(1, luaopen_pb(m_state));
    ASSERT_TRUE(lua_istable(m_state, -1));
    lua_settop(m_state, 0);
    ASSERT_EQ(0, luaL_dostring(m_state, kHelpers));
}

void PbScriptTest::TearDown()
{
    lua_close(m_state);
    m_state = nullptr;
}

PbRun PbScriptTest::run(const std::string& chunk)
{
    PbRun outcome;
    const int top = lua_gettop(m_state);
    if (luaL_loadstring(m_state, chunk.c_str()) != 0 || lua_pcall(m_state, 0, LUA_MULTRET, 0) != 0)
    {
        const char* message = lua_tostring(m_state, -1);
        // An error value that is neither string nor number, such as a table, has no text.
        outcome.error = message ? message : "(no message)";
        lua_settop(m_state, top);
        return outcome;
    }
    for (int i = top + 1; i <= lua_gettop(m_state); ++i)
    {
        if (lua_isnil(m_state, i))
        {
            outcome.results.push_back("nil");
            continue;
        }
        if (lua_isboolean(m_state, i))
        {
            outcome.results.push_back(lua_toboolean(m_state, i) ? "true" : "false");
            continue;
        }
        size_t length = 0;
        // lua_tolstring changes a number into a string in place, so it works on a copy and slot i
        // keeps its type. Values without text are reported by type name.
        lua_pushvalue(m_state, i);
        const char* text = lua_tolstring(m_state, -1, &length);
        outcome.results.push_back(text ? std::string(text, length) : luaL_typename(m_state, i));
        lua_pop(m_state, 1);
    }
    lua_settop(m_state, top);
    return outcome;
}

} // namespace testkit
