/*
 * Runs Lua functions through LuaScriptHook::call, both directly and by way of the welfare hook's
 * runMain, against a script written to a temporary resource root. A call names a require statement
 * and a global function, and may take a callback that pushes arguments. The cases read the outcome
 * from three places: script globals through runChunk, the depth of the Lua stack, and the log
 * lines marked as Lua errors. The last case makes the same calls with no script engine installed.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LuaScriptHook.h"
#include "LuaTestKit.h"
#include "LuaWelfareScriptHook.h"
#include "TempDir.h"
#include "platform/CCFileUtils.h"
#include "platform/linux/CCFileUtilsLinux.h"
#include "script_support/CCScriptSupport.h"

extern "C" {
#include "lua.h"
}

using namespace engine2d;

namespace {

// Counts the calls of main and the collections seen by a marker each call leaves behind: a
// weak table whose entry is gone once a full collection has run.
const char kWelfareModule[] =
    "collectgarbage('stop')\n"
    "calls = 0\n"
    "requires = (requires or 0) + 1\n"
    "probe = setmetatable({}, {__mode = 'v'})\n"
    "function main()\n"
    "  calls = calls + 1\n"
    "  probe[1] = {}\n"
    "end\n";

// The welfare hook and the shared call path over a resource root holding the page's script.
class ScriptHookTest : public testkit::LuaStackTest
{
protected:
    void SetUp() override
    {
        CCFileUtilsLinux::setResourceRoot(resources.path());
        resources.writeFile("main.lua", kWelfareModule);
        LuaStackTest::SetUp();
    }

    void TearDown() override
    {
        LuaStackTest::TearDown();
        CCFileUtils::purgeFileUtils();
        CCFileUtilsLinux::setResourceRoot("");
    }

    // Using at makes a chunk that returned nothing throw instead of reading past the end of the
    // vector.
    std::string packagePath() { return runChunk("return package.path").at(0); }

    LuaWelfareScriptHook welfare;
    testkit::TempDir resources;
};

TEST_F(ScriptHookTest, WelfareEntryRequiresOnceCallsMainEachTimeThenCollects)
{
    welfare.runMain();
    // The module stops automatic collection when it loads, so the weak entry that main leaves in
    // probe can be gone only if a full collection was asked for afterwards.
    EXPECT_EQ((std::vector<std::string>{"1", "1", "nil"}), runChunk("return requires, calls, probe[1]"));
    welfare.runMain();
    // A second load would raise requires to 2 and set calls back to 0, so 1 and 2 together show
    // that only main ran again.
    EXPECT_EQ((std::vector<std::string>{"1", "2", "nil"}), runChunk("return requires, calls, probe[1]"));
    EXPECT_TRUE(linesContaining("[LUA ERROR]").empty());
}

TEST_F(ScriptHookTest, SecondWelfareEntryLeavesThePackagePathAsItWas)
{
    std::vector<std::string> paths = CCFileUtils::sharedFileUtils()->getSearchPaths();
    // A second folder makes sure that the whole list of search paths is carried over and not just
    // the resource root.
    paths.push_back(resources.path() + "/extra/");
    CCFileUtils::sharedFileUtils()->setSearchPaths(paths);
    welfare.runMain();
    const std::string once = packagePath();
    for (const std::string& folder : CCFileUtils::sharedFileUtils()->getSearchPaths())
    {
        EXPECT_NE(std::string::npos, once.find(";" + folder + "/?.lua")) << folder;
    }
    welfare.runMain();
    // Comparing the whole string catches a folder appended a second time, which the search for
    // single folders above would not notice.
    EXPECT_EQ(once, packagePath());
}

TEST_F(ScriptHookTest, MissingFunctionLogsOneLineAndTheCallerGoesOn)
{
    const int top = lua_gettop(L());
    // The require succeeds here, so the one error line can come only from the function that
    // main.lua does not define.
    LuaScriptHook::call("require 'main'", "absentHook");
    EXPECT_EQ(top, lua_gettop(L()));
    const std::vector<std::string> errors = linesContaining("[LUA ERROR]");
    ASSERT_EQ(1u, errors.size());
    EXPECT_NE(std::string::npos, errors[0].find("absentHook")) << errors[0];
}

TEST_F(ScriptHookTest, FailingFunctionLogsOnceAndLeavesTheStack)
{
    runChunk("function broken(a, b) error('refused ' .. a .. b) end");
    const int top = lua_gettop(L());
    // The callback pushes the arguments in order and returns how many there are. With "x" and "y"
    // they become a and b, which gives the message "refused xy".
    LuaScriptHook::call("require 'main'", "broken", [](lua_State* state) {
        lua_pushstring(state, "x");
        lua_pushstring(state, "y");
        return 2;
    });
    EXPECT_EQ(top, lua_gettop(L()));
    const std::vector<std::string> errors = linesContaining("[LUA ERROR]");
    ASSERT_EQ(1u, errors.size());
    EXPECT_NE(std::string::npos, errors[0].find("refused xy")) << errors[0];
}

// The scripts' own handler sees the error and reports it; nothing is logged twice.
TEST_F(ScriptHookTest, ScriptTracebackHandlerReceivesTheError)
{
    // This global replaces the default reporting: it keeps the message in handled and writes
    // nothing to the log.
    runChunk("function __G__TRACKBACK__(message) handled = message end\n"
             "function broken() error('refused') end");
    LuaScriptHook::call("require 'main'", "broken");
    EXPECT_NE(std::string::npos, runChunk("return handled").at(0).find("refused"));
    EXPECT_TRUE(linesContaining("[LUA ERROR]").empty());
}

TEST_F(ScriptHookTest, FailingRequireIsLoggedAndTheFunctionStillRuns)
{
    runChunk("ran = 0 function present() ran = ran + 1 end");
    LuaScriptHook::call("require 'nowhere'", "present");
    // The failed require is logged but does not cancel the call, so a function defined some other
    // way still runs once.
    EXPECT_EQ((std::vector<std::string>{"1"}), runChunk("return ran"));
    EXPECT_FALSE(linesContaining("module 'nowhere' not found").empty());
}

TEST(ScriptHookWithoutLua, DoesNothing)
{
    // A leftover engine would let the calls below reach Lua, so its absence is checked before
    // anything else.
    ASSERT_EQ(nullptr, CCScriptEngineManager::sharedManager()->getScriptEngine());
    LuaWelfareScriptHook welfare;
    welfare.runMain();
    LuaScriptHook::call("require 'main'", "main");
    EXPECT_EQ(nullptr, LuaScriptHook::installedEngine());
}

} // namespace
