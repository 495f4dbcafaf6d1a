/*
 * Calls a fake native class from Lua through CCLuaObjcBridge.callStaticMethod and checks the pair
 * that comes back: true with a converted result, or false with a negative error code. The fixture
 * registers the class in a shared registry before a test and takes it out afterwards, because the
 * registry and the function ids outlive the Lua stack. Tables of Lua chunks cover failures,
 * results and function ids. Two further tests look from the C++ side, at the argument that "echo"
 * keeps and at the counts retainLuaFunction reports.
 */
#include "LuaTestKit.h"

#include <stdexcept>

#include "CCLuaBridge.h"
#include "platform/linux/CCLuaNativeRegistry.h"

using namespace engine2d;
using testkit::LuaCase;
using testkit::fails;
using testkit::logs;
using testkit::returns;

namespace {

const char* const kFakeClass = "FakeDevice";

// The return type is an Objective-C type code such as "@" for an object or "v" for void, and it
// decides how the bridge converts the result. takesDictionary makes the method one whose name ends
// in a colon, which a script reaches by passing a table.
CCLuaNativeMethod method(bool takesDictionary, const char* returnType,
                         std::function<CCLuaNativeValue(const CCLuaNativeValue&)> call)
{
    return CCLuaNativeMethod{takesDictionary, returnType, std::move(call)};
}

// Ignores the call's argument and gives back the captured value, so a method with a fixed answer
// fits the signature the registry wants.
CCLuaNativeValue constant(const CCLuaNativeValue& value, const CCLuaNativeValue&)
{
    return value;
}

// A stack with one fake native class; the argument of its last "echo:" call is kept.
class NativeBridgeTest : public testkit::LuaStackTest
{
protected:
    // The ids are reset before anything can retain a function, so the first one in a test gets id
    // 1, as the cases expect.
    void SetUp() override
    {
        CCLuaBridge::resetFunctionIds();
        LuaStackTest::SetUp();
        exposeRegistry();
        registerFakeClass();
    }

    // Some registered lambdas capture this fixture, so the class must leave the shared registry
    // before the fixture is destroyed.
    void TearDown() override
    {
        CCLuaNativeRegistry::sharedRegistry()->removeClass(kFakeClass);
        LuaStackTest::TearDown();
        CCLuaBridge::resetFunctionIds();
    }

    // Stays filled after the chunk returns, which lets a test inspect the native side of a
    // conversion.
    CCLuaNativeValue lastArgument;

private:
    void add(const char* name, const CCLuaNativeMethod& nativeMethod)
    {
        CCLuaNativeRegistry::sharedRegistry()->addClassMethod(kFakeClass, name, nativeMethod);
    }

    void registerFakeClass()
    {
        using V = CCLuaNativeValue;
        // Holds one entry for each kind of value a result table has to convert, including a nested
        // dictionary and an empty value. The lambdas below capture info and list by copy, because
        // these locals end with this function while the registry keeps the lambdas.
        const V info = V::dictionaryValue({{"name", V::stringValue("box")},
                                           {"count", V::intValue(3)},
                                           {"ratio", V::floatValue(0.5f)},
                                           {"on", V::booleanValue(true)},
                                           {"inner", V::dictionaryValue({{"a", V::intValue(1)}})},
                                           {"none", V()}});
        const V list = V::arrayValue({V::intValue(1), V::stringValue("two")});
        add("echo", method(true, "@", [this](const V& argument) {
                lastArgument = argument;
                return argument;
            }));
        add("nothing", method(false, "v", [](const V&) { return V(); }));
        add("info", method(false, "@", [info](const V& a) { return constant(info, a); }));
        add("list", method(false, "@", [list](const V& a) { return constant(list, a); }));
        // Answers 2 instead of 1 to show that a nonzero byte reaches Lua as true.
        add("flag", method(false, "c", [](const V&) { return V::intValue(2); }));
        add("count", method(false, "i", [](const V&) { return V::intValue(7); }));
        add("ratio", method(false, "f", [](const V&) { return V::floatValue(0.25f); }));
        // The type code "d" is one the bridge doesn't convert, so the script sees nil and a log
        // line in place of 1.0.
        add("wide", method(false, "d", [](const V&) { return V::floatValue(1.0f); }));
        // A C++ exception stays inside the bridge, which logs its text and gives the script -4.
        add("fails", method(false, "v", [](const V&) -> V { throw std::runtime_error("disk full"); }));
        // luaL_error doesn't return, so the return after it just satisfies the lambda's signature.
        // The error has to travel on to the script's caller and not turn into a -4 like the
        // exception above.
        add("scriptError", method(false, "v", [this](const V&) -> V {
                luaL_error(L(), "raised in the script's own way");
                return V();
            }));
    }
};

class NativeCallTest : public NativeBridgeTest, public ::testing::WithParamInterface<LuaCase>
{
};

TEST_P(NativeCallTest, RunsAsTheTableSays)
{
    expectCase(GetParam());
}

// The codes tell the failures apart: -1 for a wrong count or type of arguments, -2 for an unknown
// class, -3 for an empty method name, -4 for an exception and -5 for no matching method. The
// number 12 gives -2 and not -1, since Lua lets a number pass as text and the lookup then fails.
// Even an empty table asks for the method with a colon, so 'nothing' with {} isn't found, and
// neither is 'echo' with nil.
const LuaCase kFailureCases[] = {
    returns("two_arguments", "return CCLuaObjcBridge.callStaticMethod('FakeDevice', 'nothing')", {"false", "-1"}),
    returns("four_arguments", "return CCLuaObjcBridge.callStaticMethod('FakeDevice', 'nothing', nil, 1)",
            {"false", "-1"}),
    returns("class_name_not_text", "return CCLuaObjcBridge.callStaticMethod({}, 'nothing', nil)", {"false", "-1"}),
    returns("missing_class", "return CCLuaObjcBridge.callStaticMethod('NoSuchClass', 'nothing', nil)",
            {"false", "-2"}),
    returns("number_as_class_name", "return CCLuaObjcBridge.callStaticMethod(12, 'nothing', nil)", {"false", "-2"}),
    returns("empty_method_name", "return CCLuaObjcBridge.callStaticMethod('FakeDevice', '', {})", {"false", "-3"}),
    returns("misspelt_method", "return CCLuaObjcBridge.callStaticMethod('FakeDevice', 'nothin', nil)",
            {"false", "-5"}),
    returns("table_selects_the_method_with_a_colon",
            "return CCLuaObjcBridge.callStaticMethod('FakeDevice', 'nothing', {})", {"false", "-5"}),
    returns("nil_selects_the_method_without_a_colon",
            "return CCLuaObjcBridge.callStaticMethod('FakeDevice', 'echo', nil)", {"false", "-5"}),
    logs("throwing_method", "return CCLuaObjcBridge.callStaticMethod('FakeDevice', 'fails', nil)",
         "Engine2d: EXCEPTION THROW: disk full", {"false", "-4"}),
    fails("script_errors_are_not_caught", "CCLuaObjcBridge.callStaticMethod('FakeDevice', 'scriptError', nil)",
          "raised in the script's own way"),
};
INSTANTIATE_TEST_SUITE_P(Failures, NativeCallTest, ::testing::ValuesIn(kFailureCases), testkit::luaCaseName);

// A dictionary becomes a Lua table, nested ones included, but an array arrives as one string, "(1,
// two)". An empty value leaves its key nil. A return type that can't be converted still counts as
// a successful call, hence true with nil.
const LuaCase kResultCases[] = {
    returns("void_gives_true_and_nil", "return CCLuaObjcBridge.callStaticMethod('FakeDevice', 'nothing', nil)",
            {"true", "nil"}),
    returns("dictionary_becomes_a_table",
            "local ok, t = CCLuaObjcBridge.callStaticMethod('FakeDevice', 'info', nil)\n"
            "return ok, t.name, t.count, t.ratio, t.on, t.inner.a, t.none",
            {"true", "box", "3", "0.5", "true", "1", "nil"}),
    returns("array_becomes_its_description", "return CCLuaObjcBridge.callStaticMethod('FakeDevice', 'list', nil)",
            {"true", "(1, two)"}),
    returns("boolean_byte", "return CCLuaObjcBridge.callStaticMethod('FakeDevice', 'flag', nil)", {"true", "true"}),
    returns("int", "return CCLuaObjcBridge.callStaticMethod('FakeDevice', 'count', nil)", {"true", "7"}),
    returns("float", "return CCLuaObjcBridge.callStaticMethod('FakeDevice', 'ratio', nil)", {"true", "0.25"}),
    logs("unsupported_return_type", "return CCLuaObjcBridge.callStaticMethod('FakeDevice', 'wide', nil)",
         "Engine2d: not support return type = d", {"true", "nil"}),
};
INSTANTIATE_TEST_SUITE_P(Results, NativeCallTest, ::testing::ValuesIn(kResultCases), testkit::luaCaseName);

// One registry table maps a function to its id and the other maps the id to its count. Passing f
// twice keeps id 1 and raises its count from 1 to 2, whatever key it stands under, and g then gets
// id 2 with a count of 1. The variable first is read between the calls, so it keeps the earlier
// count.
const LuaCase kFunctionIdCases[] = {
    returns("one_id_per_function_counted_per_call",
            "local f, g = function() end, function() end\n"
            "local call, registry = CCLuaObjcBridge.callStaticMethod, test_registry\n"
            "call('FakeDevice', 'echo', {cb = f})\n"
            "local first = registry.lua_bridge_function_id_retain[registry.lua_bridge_function_id[f]]\n"
            "call('FakeDevice', 'echo', {again = f})\n"
            "call('FakeDevice', 'echo', {cb = g})\n"
            "return registry.lua_bridge_function_id[f], first, registry.lua_bridge_function_id_retain[1],\n"
            "  registry.lua_bridge_function_id[g], registry.lua_bridge_function_id_retain[2]",
            {"1", "1", "2", "2", "1"}),
    returns("registry_entries_that_are_no_tables_are_replaced",
            "local registry = test_registry\n"
            "registry.lua_bridge_function_id, registry.lua_bridge_function_id_retain = 5, 'x'\n"
            "local f = function() end\n"
            "CCLuaObjcBridge.callStaticMethod('FakeDevice', 'echo', {cb = f})\n"
            "return registry.lua_bridge_function_id[f], registry.lua_bridge_function_id_retain[1]",
            {"1", "1"}),
};
INSTANTIATE_TEST_SUITE_P(FunctionIds, NativeCallTest, ::testing::ValuesIn(kFunctionIdCases), testkit::luaCaseName);

// Of the seven entries the nested table is dropped, which leaves six. Number keys become text, so
// 1 is found under "1" and 2.5 under "2.5". The function print is replaced by its id, an int of 1
// as the first function retained.
TEST_F(NativeBridgeTest, ArgumentTableBecomesOneDictionary)
{
    const std::vector<std::string> result = runChunk(
        "return CCLuaObjcBridge.callStaticMethod('FakeDevice', 'echo',\n"
        "  {f = 1.1, b = true, s = 'text', nested = {1}, [1] = 'one', [2.5] = false, cb = print})");
    ASSERT_EQ(2u, result.size());
    EXPECT_EQ("true", result[0]);

    const CCLuaNativeValue::Dictionary& entries = lastArgument.toDictionary();
    EXPECT_EQ(6u, entries.size());
    EXPECT_EQ(0u, entries.count("nested"));
    // The assertion stops the test here if the key is missing, before at would throw.
    ASSERT_EQ(1u, entries.count("f"));
    EXPECT_EQ(CCLuaNativeValue::kFloat, entries.at("f").getType());
    // Exact comparison works because both sides are 1.1 rounded to single precision.
    EXPECT_EQ(1.1f, entries.at("f").toFloat());
    EXPECT_EQ(CCLuaNativeValue::kBoolean, entries.at("b").getType());
    EXPECT_TRUE(entries.at("b").toBoolean());
    EXPECT_EQ("text", entries.at("s").toString());
    EXPECT_EQ("one", entries.at("1").toString());
    EXPECT_EQ(CCLuaNativeValue::kBoolean, entries.at("2.5").getType());
    EXPECT_EQ(CCLuaNativeValue::kInt, entries.at("cb").getType());
    EXPECT_EQ(1, entries.at("cb").toInt());
}

TEST_F(NativeBridgeTest, RetainLuaFunctionCountsAndKeepsTheStack)
{
    // An empty stack makes the indexes below certain: 42 at 1, the first function at 2 and the
    // second at 3.
    lua_settop(L(), 0);
    lua_pushinteger(L(), 42);
    luaL_dostring(L(), "return function() end");
    int count = 0;
    EXPECT_EQ(1, CCLuaBridge::retainLuaFunction(L(), -1, &count));
    EXPECT_EQ(1, count);
    // Index 2 names the same function that -1 did, so the id stays 1 and the count rises to 2.
    EXPECT_EQ(1, CCLuaBridge::retainLuaFunction(L(), 2, &count));
    EXPECT_EQ(2, count);
    luaL_dostring(L(), "return function() end");
    // The count is optional, and a null pointer still yields the new function's id.
    EXPECT_EQ(2, CCLuaBridge::retainLuaFunction(L(), -1, nullptr));
    // Three entries and an untouched 42 show that retaining neither pops the function nor leaves
    // anything behind.
    EXPECT_EQ(3, lua_gettop(L()));
    EXPECT_EQ(42, lua_tointeger(L(), 1));
    lua_settop(L(), 0);
}

} // namespace
