/*
 * Runs Lua snippets in a fresh engine and compares what they return or log with a table row. A row
 * goes to expectCase, which clears the log, has runChunk execute the snippet and turn its results
 * into texts, then checks results, log lines and stack height. Results travel through a script
 * global, since executeString hands back just an int. SetUp must come before any use of the state,
 * and TearDown closes the state before the engine is purged.
 */
#include "LuaTestKit.h"

#include "EngineReset.h"
#include "tolua_fix.h"

using namespace engine2d;

namespace testkit {

namespace {

// The chunk stores its packed results under this name and runChunk reads them back.
const char* const kResultsGlobal = "__lua_case_results";

// Leaves the stack as it found it, so runChunk can pop just the value it pushed.
std::string describe(lua_State* L, int index)
{
    switch (lua_type(L, index))
    {
    case LUA_TNIL: return "nil";
    case LUA_TBOOLEAN: return lua_toboolean(L, index) ? "true" : "false";
    case LUA_TNUMBER:
    case LUA_TSTRING:
    {
        // lua_tolstring turns a number into a string in place, so it works on a copy. The explicit
        // length keeps strings with zero bytes whole.
        lua_pushvalue(L, index);
        size_t length = 0;
        const char* text = lua_tolstring(L, -1, &length);
        std::string result(text, length);
        lua_pop(L, 1);
        return result;
    }
    default:
    {
        // tolua++ names a script object by its class and leaves the name on the stack.
        std::string name = tolua_typename(L, index);
        lua_pop(L, 1);
        return name;
    }
    }
}

} // namespace

LuaCase returns(const std::string& name, const std::string& snippet, const std::vector<std::string>& expected)
{
    return LuaCase{name, snippet, expected, "", ""};
}

LuaCase fails(const std::string& name, const std::string& snippet, const std::string& error)
{
    return LuaCase{name, snippet, {}, error, ""};
}

LuaCase logs(const std::string& name, const std::string& snippet, const std::string& logLine,
             const std::vector<std::string>& expected)
{
    return LuaCase{name, snippet, expected, "", logLine};
}

void PrintTo(const LuaCase& luaCase, std::ostream* os)
{
    *os << luaCase.name << ": " << luaCase.snippet;
}

std::string luaCaseName(const ::testing::TestParamInfo<LuaCase>& info)
{
    return info.param.name;
}

void LuaStackTest::SetUp()
{
    // Reset before the engine is made, so handler ids do not carry over from an earlier test.
    toluafix_reset_function_refid();
    m_engine = CCLuaEngine::defaultEngine();
    // Held by the kit too, so a test may delete the engine before the state is closed.
    m_stack = m_engine->luaStack();
    m_stack->retain();
    CCScriptEngineManager::sharedManager()->setScriptEngine(m_engine);
}

void LuaStackTest::TearDown()
{
    // The state goes first, while the engine still exists. The kit's own reference keeps m_stack
    // valid through purgeEngine and is given up last.
    m_stack->closeState();
    purgeEngine();
    m_stack->release();
    m_stack = nullptr;
    m_engine = nullptr;
    toluafix_reset_function_refid();
}

std::vector<std::string> LuaStackTest::runChunk(const std::string& snippet)
{
    // Clears the global first, so a chunk that fails leaves nil there and yields no results
    // instead of older ones.
    lua_pushnil(L());
    lua_setglobal(L(), kResultsGlobal);
    const std::string chunk =
        "local function pack(...) return {n = select('#', ...), ...} end\n" +
        std::string(kResultsGlobal) + " = pack((function()\n" + snippet + "\nend)())";
    m_stack->executeString(chunk.c_str());

    std::vector<std::string> results;
    lua_getglobal(L(), kResultsGlobal);
    if (lua_istable(L(), -1))
    {
        lua_getfield(L(), -1, "n");
        const int count = static_cast<int>(lua_tointeger(L(), -1));
        lua_pop(L(), 1);
        for (int i = 1; i <= count; ++i)
        {
            lua_rawgeti(L(), -1, i);
            results.push_back(describe(L(), -1));
            lua_pop(L(), 1);
        }
    }
    lua_pop(L(), 1);
    return results;
}

void LuaStackTest::expectCase(const LuaCase& luaCase)
{
    log.clear();
    const std::vector<std::string> results = runChunk(luaCase.snippet);
    if (luaCase.error.empty())
    {
        EXPECT_EQ(luaCase.expected, results);
        EXPECT_TRUE(linesContaining("[LUA ERROR]").empty());
    }
    else
    {
        // A failing row must return nothing and log its error text on exactly one line.
        EXPECT_TRUE(results.empty());
        EXPECT_EQ(1u, linesContaining(luaCase.error).size())
            << "no single log line with \"" << luaCase.error << "\"";
    }
    if (!luaCase.logLine.empty())
    {
        EXPECT_TRUE(log.contains(luaCase.logLine)) << "no log line \"" << luaCase.logLine << "\"";
    }
    // Whatever the outcome, the run must leave the Lua stack empty.
    EXPECT_EQ(0, lua_gettop(L()));
}

void LuaStackTest::exposeRegistry()
{
    lua_pushvalue(L(), LUA_REGISTRYINDEX);
    lua_setglobal(L(), "test_registry");
}

int LuaStackTest::storeHandler(const std::string& functionExpression)
{
    const std::string chunk = "return " + functionExpression;
    // The chunk leaves the function on top of the stack, where toluafix_ref_function takes it. The
    // stack is then cleared completely, so callers must keep nothing on it.
    EXPECT_EQ(0, luaL_dostring(L(), chunk.c_str()));
    const int handler = toluafix_ref_function(L(), -1, 0);
    lua_settop(L(), 0);
    return handler;
}

void LuaStackTest::setGlobalObject(const char* name, CCObject* object, const char* type)
{
    m_stack->pushCCObject(object, type);
    lua_setglobal(L(), name);
}

std::vector<std::string> LuaStackTest::linesContaining(const std::string& text) const
{
    std::vector<std::string> found;
    for (const std::string& line : log.lines())
    {
        if (line.find(text) != std::string::npos)
        {
            found.push_back(line);
        }
    }
    return found;
}

} // namespace testkit
