// What the binding pipeline adds to the generator's stock output, seen through a probe
// package: handler parameters, integer and byte conversions, renames, and object results
// pushed by object id or plainly.

#include "BindingProbe.h"
#include "LuaTestKit.h"
#include "tolua++.h"
// The generated header leans on tolua++'s declarations above.
#include "LuaBindingProbe.h"

using testkit::LuaCase;
using testkit::fails;
using testkit::returns;

namespace {

// The base SetUp must run first, because the probe package is registered into the Lua state it
// provides.
class BindingPipelineTest : public testkit::LuaStackTest
{
protected:
    void SetUp() override
    {
        LuaStackTest::SetUp();
        tolua_BindingProbe_open(L());
    }
};

class ProbeCaseTest : public BindingPipelineTest, public ::testing::WithParamInterface<LuaCase>
{
};

TEST_P(ProbeCaseTest, RunsAsTheTableSays)
{
    expectCase(GetParam());
}

// Numbers lose their fraction first and then their high bits: 300.7 becomes 300, and 300 - 256
// gives 44, while -1 wraps to 255. For 32-bit integers 4294967295 reads back as -1, and -1 read as
// unsigned is 4294967295. NaN becomes 0 in both conversions.
const LuaCase kProbeCases[] = {
    returns("function_stored_as_a_handler_id",
            "local p = BindingProbe:create() p:setHandler(function() end) return p:getHandler() > 0", {"true"}),
    fails("nil_handler_refused", "BindingProbe:create():setHandler(nil)",
          "argument #2 is 'nil'; 'value' expected."),
    fails("number_handler_refused", "BindingProbe:create():setHandler(5)", "'[not function]' expected."),
    returns("byte_keeps_its_low_bits",
            "local p = BindingProbe:create() local out = {} "
            "for _, v in ipairs({256, -1, 300.7, 255.9, 0/0}) do p:setByte(v) table.insert(out, p:getByte()) end "
            "return unpack(out)",
            {"0", "255", "44", "255", "0"}),
    returns("integer_wraps_to_32_bits",
            "local p = BindingProbe:create() p:setInteger(4294967295) local tag = p:getInteger() "
            "p:setInteger(-1) local unsigned = p:getUnsigned() p:setInteger(0/0) return tag, unsigned, p:getInteger()",
            {"-1", "4294967295", "0"}),
    returns("numeric_string_converted", "local p = BindingProbe:create() p:setInteger('12') return p:getInteger()",
            {"12"}),
    returns("renamed_function_calls_the_engine", "local p = BindingProbe:create() p:finishToLua() return p:isFinished()",
            {"true"}),
    fails("renamed_function_keeps_the_engine_name_in_its_self_error", "BindingProbe.finishToLua(nil)",
          "invalid 'self' in function 'finish'"),
};
INSTANTIATE_TEST_SUITE_P(Probe, ProbeCaseTest, ::testing::ValuesIn(kProbeCases), testkit::luaCaseName);

// The script id tells the two ways of pushing apart: it is still 0 after plainly() and set after
// byId(). The order matters, since an id once given would hide what the plain push does.
TEST_F(BindingPipelineTest, ListedTypesArePushedWithoutTheirObjectId)
{
    BindingProbe* probe = BindingProbe::create();
    probe->retain();
    // The probe is pushed through tolua directly, so that handing it to the script doesn't already
    // give it an id.
    tolua_pushusertype(L(), probe, "BindingProbe");
    lua_setglobal(L(), "probe");

    runChunk("return probe:plainly()");
    EXPECT_EQ(0, probe->m_nScriptID);
    runChunk("return probe:byId()");
    EXPECT_NE(0, probe->m_nScriptID);

    // The global is cleared before the release, so no script variable is left pointing at a
    // deleted probe.
    lua_pushnil(L());
    lua_setglobal(L(), "probe");
    probe->release();
}

} // namespace
