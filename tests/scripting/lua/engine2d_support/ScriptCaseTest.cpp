/*
 * Runs tables of short Lua scripts against the engine's bindings and compares each script's
 * results, log line or error text with its row. SetUp puts a live node into the Lua state, and the
 * one test body hands the row to expectCase, so a new case is a new row and no new test code.
 * gtest builds a fresh fixture for every row, so each script starts with its own node.
 */
#include "LuaTestKit.h"

#include "base_nodes/CCNode.h"

using namespace engine2d;
using testkit::LuaCase;
using testkit::fails;
using testkit::logs;
using testkit::returns;

namespace {

// Cases run with a live node known to the script as the global "node".
class ScriptCaseTest : public testkit::LuaStackTest, public ::testing::WithParamInterface<LuaCase>
{
protected:
    void SetUp() override
    {
        LuaStackTest::SetUp();
        m_node = new CCNode();
        // The same pointer is pushed twice under two names, so that same_userdata_on_every_push
        // can compare the globals with rawequal.
        setGlobalObject("node", m_node, "CCNode");
        setGlobalObject("node_again", m_node, "CCNode");
    }
    void TearDown() override
    {
        // The node goes first: a dying object still clears its entries in the Lua registry, so the
        // base class must not have torn down yet.
        m_node->release();
        LuaStackTest::TearDown();
    }

private:
    CCNode* m_node = nullptr;
};

TEST_P(ScriptCaseTest, RunsAsTheTableSays)
{
    expectCase(GetParam());
}

// Values are joined by tabs; functions, tables, threads and userdata appear as their type name
// only, and an empty call still logs the prefix with its trailing space.
const LuaCase kPrintCases[] = {
    logs("print_pieces", "print(1, nil, true, {}, function() end)",
         "Engine2d: [LUA-print] 1\tnil\ttrue\ttable\tfunction"),
    logs("print_nothing", "print()", "Engine2d: [LUA-print] "),
    logs("print_other_kinds", "print(false, 1.5, 'text', coroutine.create(function() end), node)",
         "Engine2d: [LUA-print] false\t1.5\ttext\tthread\tuserdata"),
    logs("print_returns_nothing", "return select('#', print('x'))", "Engine2d: [LUA-print] x", {"0"}),
};
INSTANTIATE_TEST_SUITE_P(Print, ScriptCaseTest, ::testing::ValuesIn(kPrintCases), testkit::luaCaseName);

// In the retain row the new node starts at 1, retain makes it 2, and n keeps that 2 while release
// brings the count back to 1.
const LuaCase kBindingCases[] = {
    returns("tag_round_trip", "node:setTag(5) return node:getTag()", {"5"}),
    returns("object_reaches_script_as_its_class", "return node", {"CCNode"}),
    returns("same_userdata_on_every_push", "return rawequal(node, node_again)", {"true"}),
    returns("object_functions_on_a_node",
            "node:retain() local n = node:retainCount() node:release() return n", {"2"}),
    fails("wrong_argument_type", "node:setTag('x')", "error in function 'setTag'"),
    fails("no_more_arguments", "node:setTag(1, 2)", "error in function 'setTag'"),
    fails("nil_child_reaches_the_engine_assertion", "node:addChild(nil)",
          "[LUA ERROR] ASSERT FAILED ON LUA EXECUTE: Argument must be non-nil"),
};
INSTANTIATE_TEST_SUITE_P(Bindings, ScriptCaseTest, ::testing::ValuesIn(kBindingCases), testkit::luaCaseName);

const LuaCase kErrorCases[] = {
    fails("does_not_compile", "return )", "unexpected symbol"),
    fails("raised_text", "error('boom')", "]:3: boom"),
    fails("raised_table", "error({})", "[LUA ERROR] (error object is a table value)"),
};
INSTANTIATE_TEST_SUITE_P(Errors, ScriptCaseTest, ::testing::ValuesIn(kErrorCases), testkit::luaCaseName);

// Coroutines keep the library's behaviour, and an engine assertion in native code called
// from a coroutine ends at that coroutine's resume.
const LuaCase kCoroutineCases[] = {
    returns("assertion_ends_at_the_resume",
            "local ok, e = coroutine.resume(coroutine.create(function() node:addChild(nil) end))\n"
            "return ok, e, 7",
            {"false", "ASSERT FAILED ON LUA EXECUTE: Argument must be non-nil", "7"}),
    fails("assertion_in_a_wrapped_coroutine", "coroutine.wrap(function() node:addChild(nil) end)()",
          "]:3: ASSERT FAILED ON LUA EXECUTE: Argument must be non-nil"),
    returns("yield_and_resume",
            "local f = coroutine.wrap(function(a) local b = coroutine.yield(a + 1) return b * 2 end)\n"
            "local co = coroutine.create(function() coroutine.yield('y') return 'r' end)\n"
            "return f(1), f(5), select(2, coroutine.resume(co)), select(2, coroutine.resume(co))",
            {"2", "10", "y", "r"}),
    fails("resume_needs_a_coroutine", "coroutine.resume(5)", "bad argument #1 to 'resume' (coroutine expected)"),
    fails("wrap_needs_a_lua_function", "coroutine.wrap(print)", "bad argument #1 to 'wrap' (Lua function expected)"),
    fails("wrapped_error_names_the_callers_line", "coroutine.wrap(function() error('x', 0) end)()", "]:3: x"),
    fails("dead_wrapped_coroutine", "local f = coroutine.wrap(function() end) f() f()",
          "cannot resume dead coroutine"),
};
// In yield_and_resume, f(1) yields 1 + 1 = 2, then f(5) makes b 5 and returns 10. Each select(2,
// ...) drops the true that resume puts first, leaving y and then r. The row raising 'x' passes
// level 0, which adds no position, so the line in its message comes from wrap.
INSTANTIATE_TEST_SUITE_P(Coroutines, ScriptCaseTest, ::testing::ValuesIn(kCoroutineCases), testkit::luaCaseName);

} // namespace
