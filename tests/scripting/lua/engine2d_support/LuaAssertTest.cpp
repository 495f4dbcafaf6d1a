/*
 * Checks how engine assertions and native errors behave inside and outside script calls, and how
 * objects and handlers survive the end of the script side. Native functions registered as script
 * globals fail while a probe object lives in their C++ frame, so the recorded deaths show whether
 * the frame was unwound. A nested call runs script text from within script text, to see that a
 * failure ends only the inner call. The last test checks that the loaded Lua is the C++ build, on
 * which this unwinding depends.
 */
#include "LuaTestKit.h"

#include <link.h>

#include <algorithm>
#include <cstring>

#include "AssertCatcher.h"
#include "ProbeObject.h"
#include "base_nodes/CCNode.h"
#include "ccMacros.h"
#include "script_support/CCScriptSupport.h"

using namespace engine2d;
using testkit::LuaStackTest;

namespace {

// Shared by all probes and outlives a single test, so it is cleared in SetUp and before each case.
std::vector<int> s_probeDeaths;

// Holds a probe the way engine code holds an object: released however the frame is left.
class ProbeHolder
{
public:
    // The holder owns the reference that comes with new and gives it back in the destructor. It
    // cannot be copied, since two holders would release the same reference twice.
    ProbeHolder() : m_probe(new ProbeObject(&s_probeDeaths, 1)) {}
    ~ProbeHolder() { m_probe->release(); }
    ProbeHolder(const ProbeHolder&) = delete;
    ProbeHolder& operator=(const ProbeHolder&) = delete;

private:
    ProbeObject* m_probe;
};

// Maps nil to a null pointer, so scripts can choose between a missing message and a text.
const char* optionalText(lua_State* L, int index)
{
    return lua_isnil(L, index) ? nullptr : lua_tostring(L, index);
}

// Native code that fails an engine assertion with a probe alive in its frame.
int assertWithProbe(lua_State* L)
{
    const char* message = optionalText(L, 1);
    ProbeHolder holder;
    // Inside a script call this leaves as a Lua error. The holder is released only if that error
    // unwinds C++ frames; a Lua built as C would jump past the destructor.
    CCAssert(false, message);
    return 0;
}

// Native code that offers a message to the script engine as the assertion path does,
// null included.
int offerToScriptEngine(lua_State* L)
{
    ProbeHolder holder;
    cc_assert_script_compatible(optionalText(L, 1));
    return 0;
}

// Native code that raises a script error itself, as the bindings' argument checks do.
int raiseWithProbe(lua_State* L)
{
    ProbeHolder holder;
    return luaL_error(L, "raised by native code");
}

// Native code that runs script text through the stack: a nested script call.
int nest(lua_State* L)
{
    // The stack pointer travels as the closure's first upvalue, put there in SetUp, so the
    // function needs no global.
    CCLuaStack* stack = static_cast<CCLuaStack*>(lua_touserdata(L, lua_upvalueindex(1)));
    lua_pushinteger(L, stack->executeString(lua_tostring(L, 1)));
    return 1;
}

class LuaAssertTest : public LuaStackTest
{
protected:
    void SetUp() override
    {
        // The base class creates the state, so the functions can be registered only after it has
        // run.
        LuaStackTest::SetUp();
        s_probeDeaths.clear();
        lua_register(L(), "assertWithProbe", assertWithProbe);
        lua_register(L(), "offerToScriptEngine", offerToScriptEngine);
        lua_register(L(), "raiseWithProbe", raiseWithProbe);
        lua_pushlightuserdata(L(), stack());
        lua_pushcclosure(L(), nest, 1);
        lua_setglobal(L(), "nest");
    }
};

TEST_F(LuaAssertTest, AssertionInNestedCallBecomesAScriptError)
{
    const struct
    {
        const char* name;
        const char* inner;
        const char* message;
    } cases[] = {
        {"engine assertion", "assertWithProbe('bad child')",
         "ASSERT FAILED ON LUA EXECUTE: bad child"},
        {"engine assertion without message", "assertWithProbe(nil)",
         "ASSERT FAILED ON LUA EXECUTE: "},
        {"null message", "offerToScriptEngine(nil)",
         "ASSERT FAILED ON LUA EXECUTE: unknown"},
        {"error raised by native code", "raiseWithProbe()", "raised by native code"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        log.clear();
        s_probeDeaths.clear();
        // The inner text sits in double quotes and so uses single quotes itself. Its failure must
        // end the inner call alone: the outer chunk goes on and returns 5.
        const std::string outer = std::string("inner = nest(\"") + c.inner + "\") return 5";
        EXPECT_EQ(5, stack()->executeString(outer.c_str()));
        ASSERT_EQ(1u, log.lines().size());
        EXPECT_EQ(0u, log.lines()[0].find("Engine2d: [LUA ERROR] ")) << log.lines()[0];
        const std::string& line = log.lines()[0];
        const std::string tail = c.message;
        // Only the end of the line is compared, as a script position may stand before the message.
        // std::min keeps substr in range when the line is shorter than the expected tail.
        EXPECT_EQ(tail, line.substr(line.size() - std::min(line.size(), tail.size()))) << line;
        // One entry means the probe was released exactly once, despite the error leaving through
        // its frame.
        EXPECT_EQ(std::vector<int>{1}, s_probeDeaths);
        EXPECT_EQ(std::vector<std::string>{"0"}, runChunk("return inner"));
        EXPECT_EQ(0, lua_gettop(L()));
    }
    // Every call has ended, so an assertion now is the engine's again.
    EXPECT_FALSE(stack()->handleAssert("after"));
}

TEST_F(LuaAssertTest, AssertionInABindingReachesTheScript)
{
    CCNode* parent = new CCNode();
    CCNode* child = new CCNode();
    setGlobalObject("parent", parent, "CCNode");
    setGlobalObject("child", child, "CCNode");
    // The first addChild succeeds and the second trips the assertion, so the parent must still
    // hold exactly one child afterwards.
    expectCase(testkit::fails("added_twice", "parent:addChild(child) parent:addChild(child)",
                              "ASSERT FAILED ON LUA EXECUTE: child already added. It can't be added again"));
    EXPECT_EQ(1u, parent->getChildrenCount());
    child->release();
    parent->release();
}

TEST_F(LuaAssertTest, OutsideScriptCallsTheEngineHandlesIt)
{
    EXPECT_ENGINE_ASSERT(CCAssert(false, "outside"), "outside");
    EXPECT_TRUE(log.contains("Engine2d: Assert failed: outside"));
    // With no script call running, handleAssert declines a null message too.
    EXPECT_FALSE(stack()->handleAssert(nullptr));
}

// ---- Lifetimes around the end of the script side ---------------------------------------

class LuaLifetimeTest : public LuaStackTest {};

TEST_F(LuaLifetimeTest, RemovalsAfterTheStateIsClosedDoNothing)
{
    CCNode* node = new CCNode();
    setGlobalObject("node", node, "CCNode");
    const int handler = storeHandler("function() end");
    // The node and the handler are both left over when the state goes, so each later removal has
    // to cope with a missing state. Reallocating the handler then gives -1, and closing a second
    // time is harmless.
    stack()->closeState();
    EXPECT_EQ(nullptr, stack()->luaState());

    node->release();
    stack()->removeScriptHandler(handler);
    EXPECT_EQ(-1, stack()->reallocateScriptHandler(handler));
    stack()->closeState();
}

TEST_F(LuaLifetimeTest, ObjectsOutliveTheEngine)
{
    CCNode* node = new CCNode();
    setGlobalObject("node", node, "CCNode");
    // The engine goes while the node is still alive; the kit's reference keeps the stack for
    // TearDown.
    CCScriptEngineManager::purgeSharedManager();
    node->release();
}

// ---- The Lua build in the process -------------------------------------------------------

int countLibrary(struct dl_phdr_info* info, size_t, void* data)
{
    auto* found = static_cast<std::pair<int, int>*>(data);
    // Compares file names without their directory. Each prefix ends in ".so", so a version suffix
    // still matches, while the "-c++" part keeps the two builds apart.
    const char* base = std::strrchr(info->dlpi_name, '/');
    const std::string name = base ? base + 1 : info->dlpi_name;
    if (name.rfind("liblua5.1-c++.so", 0) == 0)
    {
        ++found->first;
    }
    else if (name.rfind("liblua5.1.so", 0) == 0)
    {
        ++found->second;
    }
    // Zero tells dl_iterate_phdr to go on to the next library; any other value would end the count
    // early.
    return 0;
}

TEST(LuaLink, OnlyTheCxxBuildOfLuaIsLoaded)
{
    std::pair<int, int> found{0, 0};
    dl_iterate_phdr(countLibrary, &found);
    // Exactly one C++ build and no C build, so script errors pass through native frames as C++
    // exceptions and run their destructors.
    EXPECT_EQ(1, found.first);
    EXPECT_EQ(0, found.second);
}

} // namespace
