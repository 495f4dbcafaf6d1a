/*
 * Exercises the Lua stack wrapper on its own: calling stored, global and pushed functions,
 * converting their results, pushing nested values, finding modules, running script files and
 * duplicating handler ids. A typical test stores a function to get an id, pushes arguments, calls
 * by id, and then checks the result, the log and the height of the Lua stack. Failures are told
 * apart by their return value and logged text. Some calls leave values on the stack by design, and
 * their tests clear it before going on.
 */
#include "LuaTestKit.h"

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#include "TempDir.h"
#include "base_nodes/CCNode.h"
#include "cocoa/CCBool.h"
#include "cocoa/CCDouble.h"
#include "cocoa/CCString.h"
#include "platform/CCFileUtils.h"
#include "platform/linux/CCFileUtilsLinux.h"
#include "tolua_fix.h"

using namespace engine2d;
using testkit::LuaStackTest;

namespace {

const char* const kRefidMessage = "Engine2d: [LUA ERROR] function refid '%d' does not reference a Lua function";

std::string refidMessage(int handler)
{
    // The message with the longest possible int is under 90 characters, so nothing is cut off.
    char line[128];
    std::snprintf(line, sizeof line, kRefidMessage, handler);
    return line;
}

// ---- Call results ---------------------------------------------------------------------

class LuaCallResultTest : public LuaStackTest {};

struct CallResultCase
{
    const char* name;
    const char* returned;  // what the function returns
    int expected;
};

TEST_F(LuaCallResultTest, FirstResultBecomesAnInt)
{
    // Fractions are cut toward zero, so -7.9 gives -7 and not -8. Numbers beyond the range of int
    // stop at its limits, and a NaN gives 0. The lowest int is written as a subtraction because
    // 2147483648 does not fit an int literal.
    const CallResultCase cases[] = {
        {"true", "true", 1},
        {"false", "false", 0},
        {"positive fraction", "7.9", 7},
        {"negative fraction", "-7.9", -7},
        {"numeric text", "'12'", 12},
        {"other text", "'x'", 0},
        {"table", "{}", 0},
        {"nothing", "", 0},
        {"second result ignored", "nil, 5", 0},
        {"beyond int", "1e300", 2147483647},
        {"below int", "-1e300", -2147483647 - 1},
        {"not a number", "0/0", 0},
    };
    for (const CallResultCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string body = std::string("return ") + c.returned;
        // The same return statement runs once as a stored function and once as a chunk, so both
        // call paths must convert results alike.
        const int handler = storeHandler("function() " + body + " end");
        EXPECT_EQ(c.expected, stack()->executeFunctionByHandler(handler, 0));
        EXPECT_EQ(c.expected, stack()->executeString(body.c_str()));
        EXPECT_EQ(0, lua_gettop(L()));
    }
    EXPECT_TRUE(linesContaining("[LUA ERROR]").empty());
}

TEST_F(LuaCallResultTest, ArgumentsArriveInOrderAndTheStackEndsEmpty)
{
    const int handler = storeHandler("function(a, b, c) return a * 100 + b * 10 + c end");
    // This string and the 7 lie under the three arguments. The call takes the top three, 1 * 100 +
    // 2 * 10 + 3 = 123, and the two extra values are cleared as well.
    stack()->pushString("below");
    stack()->pushInt(7);
    stack()->pushInt(1);
    stack()->pushFloat(2.0f);
    stack()->pushInt(3);
    EXPECT_EQ(123, stack()->executeFunctionByHandler(handler, 3));
    EXPECT_EQ(0, lua_gettop(L()));
}

TEST_F(LuaCallResultTest, ErrorIsLoggedOnceWithoutTheScriptsHandler)
{
    // No __G__TRACKBACK__ is defined in this state, so the stack reports the error itself, and
    // must do so once.
    const int handler = storeHandler("function() error('handler failed') end");
    stack()->pushInt(1);
    EXPECT_EQ(0, stack()->executeFunctionByHandler(handler, 1));
    const std::vector<std::string> errors = linesContaining("[LUA ERROR]");
    ASSERT_EQ(1u, errors.size());
    EXPECT_NE(std::string::npos, errors[0].find("handler failed"));
    EXPECT_EQ(0, lua_gettop(L()));
}

TEST_F(LuaCallResultTest, ScriptsHandlerReportsErrorsInsteadOfTheStack)
{
    // A global function of this name takes over error reporting, so nothing goes to the log.
    ASSERT_EQ(0, luaL_dostring(L(), "function __G__TRACKBACK__(message) reported = message end"));
    const int handler = storeHandler("function() error('handler failed') end");
    EXPECT_EQ(0, stack()->executeFunctionByHandler(handler, 0));
    EXPECT_TRUE(linesContaining("[LUA ERROR]").empty());
    // Lua puts the position in front of the message, so the text is searched for and not compared
    // whole.
    EXPECT_EQ(std::vector<std::string>{"true"}, runChunk("return reported:find('handler failed') ~= nil"));

    // The handler stays out of the way of a successful call's result.
    EXPECT_EQ(4, stack()->executeString("return 4"));
    EXPECT_EQ(0, lua_gettop(L()));
}

// The reporter's name is kept from call to call, the reporter itself is not: one the script
// sets after earlier calls, or replaces, is the one that runs, even after a full collection.
TEST_F(LuaCallResultTest, ReporterSetOrReplacedLaterIsTheOneThatRuns)
{
    const int handler = storeHandler("function() error('handler failed') end");
    // No reporter exists yet, so this failure makes the one log line that is still the only one at
    // the end.
    EXPECT_EQ(0, stack()->executeFunctionByHandler(handler, 0));
    EXPECT_EQ(1u, linesContaining("[LUA ERROR]").size());
    for (const std::string reporter : {"first", "second"})
    {
        SCOPED_TRACE(reporter);
        runChunk("function __G__TRACKBACK__() reported = '" + reporter + "' end collectgarbage()");
        EXPECT_EQ(0, stack()->executeFunctionByHandler(handler, 0));
        EXPECT_EQ(std::vector<std::string>{reporter}, runChunk("return reported"));
    }
    EXPECT_EQ(1u, linesContaining("[LUA ERROR]").size());
    EXPECT_EQ(0, lua_gettop(L()));
}

TEST_F(LuaCallResultTest, MissingFunctionsAreReportedAndYieldZero)
{
    // No function was stored under 42: the call yields 0 and logs the id.
    EXPECT_EQ(0, stack()->executeFunctionByHandler(42, 0));
    EXPECT_TRUE(log.contains(refidMessage(42)));

    EXPECT_EQ(0, stack()->executeGlobalFunction("missing"));
    EXPECT_TRUE(log.contains("Engine2d: [LUA ERROR] name 'missing' does not represent a Lua function"));

    // Two integers stand in the places of a function and its one argument. The function is
    // expected below the argument, at -2, where the call finds a number; it reports that and
    // clears both values.
    lua_pushinteger(L(), 1);
    lua_pushinteger(L(), 2);
    EXPECT_EQ(0, stack()->executeFunction(1));
    EXPECT_TRUE(log.contains("Engine2d: value at stack [-2] is not function"));
    EXPECT_EQ(0, lua_gettop(L()));
}

TEST_F(LuaCallResultTest, GlobalFunctionIsCalledWithoutArguments)
{
    // Returns 9 plus the number of arguments, so any argument passed by mistake would change the
    // result.
    ASSERT_EQ(0, luaL_dostring(L(), "function answer(...) return select('#', ...) + 9 end"));
    EXPECT_EQ(9, stack()->executeGlobalFunction("answer"));
    EXPECT_EQ(0, lua_gettop(L()));
}

// ---- Results collected into an array ---------------------------------------------------

class LuaReturnArrayTest : public LuaStackTest
{
protected:
    void SetUp() override
    {
        LuaStackTest::SetUp();
        // create() returns an autoreleased array, so it is retained for the length of the test and
        // released before the base fixture goes down.
        m_results = CCArray::create();
        m_results->retain();
    }
    void TearDown() override
    {
        m_results->release();
        LuaStackTest::TearDown();
    }

    // Passes the number 1 as the single argument and appends to m_results without clearing it, so
    // a test that collects twice empties the array in between.
    bool collect(const std::string& functionExpression, int numResults)
    {
        const int handler = storeHandler(functionExpression);
        stack()->pushInt(1);
        return stack()->executeFunctionReturnArray(handler, 1, numResults, m_results);
    }

    CCArray* m_results = nullptr;
};

// Results are taken from the top of the stack down, so 10, 'text', true arrive as true, "text",
// 10. The comparison a == 1 also shows that the argument reached the function, and a Lua number
// becomes a CCDouble.
TEST_F(LuaReturnArrayTest, ResultsAreAppendedLastFirst)
{
    ASSERT_TRUE(collect("function(a) return 10, 'text', a == 1 end", 3));
    ASSERT_EQ(3u, m_results->count());
    CCBool* first = dynamic_cast<CCBool*>(m_results->objectAtIndex(0));
    CCString* second = dynamic_cast<CCString*>(m_results->objectAtIndex(1));
    CCDouble* third = dynamic_cast<CCDouble*>(m_results->objectAtIndex(2));
    ASSERT_TRUE(first && second && third);
    EXPECT_TRUE(first->getValue());
    EXPECT_STREQ("text", second->getCString());
    EXPECT_EQ(10.0, third->getValue());
    EXPECT_EQ(0, lua_gettop(L()));
}

TEST_F(LuaReturnArrayTest, ValuesThatAreNoObjectBecomeThePlaceholder)
{
    CCNode* node = new CCNode();
    setGlobalObject("node", node, "CCNode");
    ASSERT_TRUE(collect("function() return node end", 1));
    EXPECT_EQ(node, m_results->objectAtIndex(0));
    m_results->removeAllObjects();
    // The node is returned first and so ends up last, at index 4. The nil, the table, the function
    // and the plain userdata fill 0 to 3 with placeholders, which keeps positions and the count
    // intact.
    ASSERT_TRUE(collect("function() return node, nil, {}, print, newproxy() end", 5));
    ASSERT_EQ(5u, m_results->count());
    for (unsigned int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(CCLuaStack::resultPlaceholder(), m_results->objectAtIndex(i)) << "element " << i;
    }
    EXPECT_EQ(node, m_results->objectAtIndex(4));
    // The array's reference has to go first, or the release below would not be the last one and
    // the node would live on.
    m_results->removeAllObjects();

    // A script value whose object has died carries no object either.
    node->release();
    ASSERT_TRUE(collect("function() return node end", 1));
    EXPECT_EQ(CCLuaStack::resultPlaceholder(), m_results->objectAtIndex(0));
}

TEST_F(LuaReturnArrayTest, MissingResultsAreFilledWithThePlaceholder)
{
    // One result where two were asked for: the missing second is taken first and becomes the
    // placeholder at 0, and the 3 lands at 1.
    ASSERT_TRUE(collect("function() return 3 end", 2));
    ASSERT_EQ(2u, m_results->count());
    EXPECT_EQ(CCLuaStack::resultPlaceholder(), m_results->objectAtIndex(0));
    EXPECT_NE(nullptr, dynamic_cast<CCDouble*>(m_results->objectAtIndex(1)));
}

TEST_F(LuaReturnArrayTest, WithoutAnArrayNothingIsTouched)
{
    const int handler = storeHandler("function() called = true end");
    stack()->pushInt(1);
    // Turned down before the call: the function has not run and the pushed argument is still
    // there, so the caller has to clear it.
    EXPECT_FALSE(stack()->executeFunctionReturnArray(handler, 1, 1, nullptr));
    EXPECT_EQ(1, lua_gettop(L()));
    lua_settop(L(), 0);
    EXPECT_EQ(std::vector<std::string>{"nil"}, runChunk("return called"));
}

TEST_F(LuaReturnArrayTest, FailuresAppendNothing)
{
    EXPECT_FALSE(collect("function() error('collect failed') end", 1));
    EXPECT_EQ(1u, linesContaining("collect failed").size());

    stack()->pushInt(1);
    // An id without a function returns true, unlike an error inside the function, so true alone
    // does not mean that results were added.
    EXPECT_TRUE(stack()->executeFunctionReturnArray(77, 1, 1, m_results));
    EXPECT_TRUE(log.contains(refidMessage(77)));
    EXPECT_EQ(0u, m_results->count());
    EXPECT_EQ(0, lua_gettop(L()));
}

// ---- Pushes ------------------------------------------------------------------------------

class LuaPushTest : public LuaStackTest {};

TEST_F(LuaPushTest, NestedValuesBecomeTables)
{
    // The node starts with one reference, and the value built from it takes its own, which allows
    // the release before the push.
    CCNode* node = new CCNode();
    CCLuaValueArray list;
    list.push_back(CCLuaValue::floatValue(1.5f));
    list.push_back(CCLuaValue::stringValue("x"));
    list.push_back(CCLuaValue::booleanValue(true));
    CCLuaValueDict dict;
    dict["count"] = CCLuaValue::intValue(3);
    dict["list"] = CCLuaValue::arrayValue(list);
    dict["node"] = CCLuaValue::ccobjectValue(node, "CCNode");
    const CCLuaValue value = CCLuaValue::dictValue(dict);
    node->release();  // the value keeps it alive

    stack()->pushCCLuaValue(value);
    lua_setglobal(L(), "value");
    EXPECT_EQ((std::vector<std::string>{"3", "1.5", "x", "true", "3", "CCNode"}),
              runChunk("return value.count, value.list[1], value.list[2], value.list[3], #value.list, value.node"));

    // The explicit length carries the zero byte through; measured as a C string, the text would
    // end after one character.
    stack()->pushString("a\0b", 3);
    lua_setglobal(L(), "bytes");
    EXPECT_EQ(std::vector<std::string>{"3"}, runChunk("return #bytes"));
}

// ---- Module search -----------------------------------------------------------------------

// Resources come from a root of the test's own: the working directory is none of them.
class LuaModuleSearchTest : public LuaStackTest
{
protected:
    void SetUp() override
    {
        // The root has to be in place before the base fixture starts. On the way out the file
        // utilities are purged before it is reset, so the next test builds them afresh.
        CCFileUtilsLinux::setResourceRoot(resources.path());
        LuaStackTest::SetUp();
    }
    void TearDown() override
    {
        LuaStackTest::TearDown();
        CCFileUtils::purgeFileUtils();
        CCFileUtilsLinux::setResourceRoot("");
    }

    testkit::TempDir resources;
};

// A searcher for package.loaders: it returns a function when it knows the module, and nothing to
// let require try the next one. The compiled chunk left on the stack by luaL_loadstring is that
// function.
int answerLoader(lua_State* L)
{
    if (std::string(lua_tostring(L, 1)) != "from_loader")
    {
        return 0;
    }
    luaL_loadstring(L, "return 'served'");
    return 1;
}

TEST_F(LuaModuleSearchTest, PathsStartEmptyWhateverTheEnvironmentSays)
{
    // The variables are set just for the creation of the second state and removed at once, so they
    // cannot reach other tests.
    setenv("LUA_PATH", "./?.lua", 1);
    setenv("LUA_CPATH", "./?.so", 1);
    CCLuaStack* other = CCLuaStack::create();
    unsetenv("LUA_PATH");
    unsetenv("LUA_CPATH");
    lua_getglobal(other->luaState(), "package");
    lua_getfield(other->luaState(), -1, "path");
    // The path now lies on top of the package table, which has moved to -2; afterwards path is at
    // -2 and cpath at -1.
    lua_getfield(other->luaState(), -2, "cpath");
    EXPECT_STREQ("", lua_tostring(other->luaState(), -2));
    EXPECT_STREQ("", lua_tostring(other->luaState(), -1));
    other->closeState();
}

TEST_F(LuaModuleSearchTest, RequireReadsOnlyAddedDirectories)
{
    testkit::TempDir dir;
    dir.writeFile("probe_module.lua", "return 'found'");
    char previous[4096];
    ASSERT_NE(nullptr, getcwd(previous, sizeof previous));
    // Moves into the directory that holds the module, so a search of the working directory would
    // find it. The old directory is restored before the results are checked.
    ASSERT_EQ(0, chdir(dir.path().c_str()));
    const std::vector<std::string> fromWorkingDirectory = runChunk("return require('probe_module')");
    ASSERT_EQ(0, chdir(previous));
    EXPECT_TRUE(fromWorkingDirectory.empty());
    EXPECT_EQ(1u, linesContaining("module 'probe_module' not found").size());

    stack()->addSearchPath(dir.path().c_str());
    EXPECT_EQ(std::vector<std::string>{"found"}, runChunk("return require('probe_module')"));
}

TEST_F(LuaModuleSearchTest, SearchPathsAreAppendedInOrder)
{
    stack()->addSearchPath("first");
    stack()->addSearchPath("second");
    stack()->addSearchPath("first");
    // The path starts out empty, so the first entry leaves a leading semicolon. A directory added
    // twice is listed twice.
    EXPECT_EQ(std::vector<std::string>{";first/?.lua;second/?.lua;first/?.lua"}, runChunk("return package.path"));
}

TEST_F(LuaModuleSearchTest, LoaderGoesRightAfterThePreloadSearcher)
{
    // Copies the searchers into a new table, since the insertion below shifts the original one.
    ASSERT_EQ(0, luaL_dostring(L(), "standard = {unpack(package.loaders)}"));
    stack()->addLuaLoader(nullptr);
    stack()->addLuaLoader(answerLoader);
    // Three searchers and the new one make four: the first stays, the new one takes slot 2, and
    // the old second and third move to 3 and 4. The null loader adds nothing.
    EXPECT_EQ((std::vector<std::string>{"4", "true", "true", "true", "served"}),
              runChunk("local l = package.loaders\n"
                       "return #l, l[1] == standard[1], l[3] == standard[2], l[4] == standard[3],\n"
                       "  require('from_loader')"));
}

// ---- Script files ------------------------------------------------------------------------

class LuaScriptFileTest : public LuaStackTest {};

TEST_F(LuaScriptFileTest, FileRunsAndLeavesItsResults)
{
    testkit::TempDir dir;
    const std::string path = dir.writeFile("run.lua", "ran = true return 1, 2");
    // Here 0 means success and not the script's result; the values 1 and 2 stay on the stack for
    // the caller to read and clean.
    EXPECT_EQ(0, stack()->executeScriptFile(path.c_str()));
    EXPECT_EQ(2, lua_gettop(L()));
    stack()->clean();
    EXPECT_EQ(std::vector<std::string>{"true"}, runChunk("return ran"));
}

TEST_F(LuaScriptFileTest, FailuresAreLoggedAndYieldOne)
{
    testkit::TempDir dir;
    const std::string failing = dir.writeFile("fail.lua", "error('file failed')");
    const std::string broken = dir.writeFile("broken.lua", "return )");
    // One case for each stage that can fail: opening the file, running it and parsing it.
    const struct
    {
        std::string path;
        const char* error;
    } cases[] = {
        {dir.pathOf("missing.lua"), "cannot open"},
        {failing, "file failed"},
        {broken, "unexpected symbol"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        log.clear();
        EXPECT_EQ(1, stack()->executeScriptFile(c.path.c_str()));
        const std::vector<std::string> errors = linesContaining("[LUA ERROR]");
        // Guards the access to errors[0] and shows that a failure is logged once.
        ASSERT_EQ(1u, errors.size());
        EXPECT_NE(std::string::npos, errors[0].find(c.error));
        EXPECT_EQ(0, lua_gettop(L()));
    }
}

// ---- Second handler ids -------------------------------------------------------------------

class LuaReallocateTest : public LuaStackTest {};

TEST_F(LuaReallocateTest, SecondIdNamesTheSameFunctionAndLivesOnItsOwn)
{
    const int first = storeHandler("function() return 6 end");
    const int second = stack()->reallocateScriptHandler(first);
    stack()->clean();
    // Ids are handed out in sequence, so the second is one above the first.
    EXPECT_EQ(first + 1, second);
    stack()->removeScriptHandler(first);
    EXPECT_EQ(6, stack()->executeFunctionByHandler(second, 0));
    // The removed id yields 0 while the second still returns 6, so the two share the function but
    // not their lifetime.
    EXPECT_EQ(0, stack()->executeFunctionByHandler(first, 0));
}

TEST_F(LuaReallocateTest, RemovedIdGivesMinusOneAndTheRefidLine)
{
    const int handler = storeHandler("function() end");
    stack()->removeScriptHandler(handler);
    // Gives -1, which cannot be mistaken for the new id of a stored function.
    EXPECT_EQ(-1, stack()->reallocateScriptHandler(handler));
    EXPECT_TRUE(log.contains(refidMessage(handler)));
    EXPECT_EQ(0, lua_gettop(L()));
}

} // namespace
