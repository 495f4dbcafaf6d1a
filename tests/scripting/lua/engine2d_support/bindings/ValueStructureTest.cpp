// The engine's plain data structures as scripts see them: zero construction, collected
// copies, field widths, fields of structure type read as references into their parent, and
// the bounds and index rules of the matrix array.

#include "LuaTestKit.h"
#include <cstddef>

#include "ccTypes.h"
#include "kazmath/mat4.h"
#include "tolua++.h"

using testkit::LuaCase;
using testkit::fails;
using testkit::returns;

namespace {

class ValueStructureTest : public testkit::LuaStackTest, public ::testing::WithParamInterface<LuaCase>
{
};

TEST_P(ValueStructureTest, RunsAsTheTableSays)
{
    expectCase(GetParam());
}

// An object from new isn't collected until takeownership hands it to Lua, so that case does so
// after copying the fields into r. The rawget lookups ignore inherited entries, and the "or {}"
// lets the last case run whether or not the class table exists.
const LuaCase kMakingCases[] = {
    returns("new_is_zero", "local c = ccColor4F:new() local r = {c.r, c.g, c.b, c.a} "
            "tolua.takeownership(c) return unpack(r)", {"0", "0", "0", "0"}),
    returns("call_is_zero", "local c = ccColor4F() return c.r, c.g, c.b, c.a", {"0", "0", "0", "0"}),
    returns("new_local_is_zero", "local v = ccVertex3F:new_local() return v.x, v.y, v.z", {"0", "0", "0"}),
    returns("geometry_fields_start_zero",
            "local f = ccAnimationFrameData() return f.delay, f.size.width, f.size.height, "
            "tolua.type(f.size)", {"0", "0", "0", "CCSize"}),
    fails("new_refuses_arguments", "ccColor3B:new(1)", "error in function 'new'."),
    returns("affine_transform_has_no_maker", "return rawget(CCAffineTransform or {}, 'new')", {"nil"}),
};
INSTANTIATE_TEST_SUITE_P(Making, ValueStructureTest, ::testing::ValuesIn(kMakingCases), testkit::luaCaseName);

// A byte field keeps the value modulo 256 after the fraction is cut: 256 gives 0, -1 gives 255 and
// 300 gives 44. 0.1 stored in single precision differs from Lua's double by about 1.5e-9, so it is
// unequal yet within 1e-7. Reading a structure field gives a reference into the parent, so a and b
// share one y, but assigning to it copies, so the later v.x = 9 leaves q.tl.x at 1.
const LuaCase kFieldCases[] = {
    returns("byte_keeps_low_bits", "local c = ccColor3B() c.r = 256 c.g = 12.9 c.b = -1 return c.r, c.g, c.b",
            {"0", "12", "255"}),
    returns("float_rounds_to_single", "local v = ccVertex2F() v.x = 0.1 return v.x == 0.1, math.abs(v.x - 0.1) < 1e-7",
            {"false", "true"}),
    returns("unsigned_field_spans_32_bits", "local b = ccBlendFunc() b.src = 4294967295 b.dst = 770.9 "
            "return b.src, b.dst", {"4294967295", "770"}),
    returns("structure_field_writes_through",
            "local s = ccPointSprite() s.pos.x = 3 s.color.a = 200 return s.pos.x, s.color.a", {"3", "200"}),
    returns("structure_field_reads_the_same_field_twice",
            "local q = ccQuad2() local a, b = q.tl, q.tl a.y = 5 return b.y, q.tl.y", {"5", "5"}),
    returns("assignment_copies",
            "local q = ccQuad2() local v = vertex or ccVertex2F() v.x, v.y = 1, 2 q.tl = v v.x = 9 "
            "return q.tl.x, q.tl.y, q.tr.x", {"1", "2", "0"}),
    returns("nested_fields_reach_the_outer_structure",
            "local q = ccV3F_C4B_T2F_Quad() q.br.colors.g = 300 q.br.texCoords.v = 0.5 "
            "return q.br.colors.g, q.br.texCoords.v, q.tl.colors.g", {"44", "0.5", "0"}),
    returns("geometry_field_is_assigned",
            "local b = ccBezierConfig() b.controlPoint_2 = CCPoint(4, 5) return b.controlPoint_2.x, "
            "b.controlPoint_2.y, b.endPosition.x", {"4", "5", "0"}),
    fails("nil_refused_for_a_structure_field", "ccPointSprite().color = nil",
          "invalid type in variable assignment.\n     value is 'nil'; 'value' expected."),
    fails("wrong_structure_refused", "ccPointSprite().color = ccColor3B()",
          "invalid type in variable assignment.\n     value is 'ccColor3B'; 'ccColor4B' expected."),
    fails("text_refused_for_a_number_field", "ccColor3B().r = 'red'",
          "value is 'string'; 'number' expected."),
    fails("field_on_the_class_table_has_no_self", "return ccTexParams.wrapS",
          "invalid 'self' in accessing variable 'wrapS'"),
};
INSTANTIATE_TEST_SUITE_P(Fields, ValueStructureTest, ::testing::ValuesIn(kFieldCases), testkit::luaCaseName);

// The quads differ in field order, and the order is the memory layout GL reads.
TEST(ValueStructureLayoutTest, FieldsStandInDeclaredOrder)
{
    // Here tr comes straight after tl, while in ccV3F_C4B_T2F_Quad it is bl that takes the second
    // place. Swapping fields in either would still compile but would send the corners to GL in
    // another order.
    EXPECT_EQ(0u, offsetof(engine2d::ccQuad2, tl));
    EXPECT_EQ(sizeof(engine2d::ccVertex2F), offsetof(engine2d::ccQuad2, tr));
    EXPECT_EQ(sizeof(engine2d::ccV3F_C4B_T2F), offsetof(engine2d::ccV3F_C4B_T2F_Quad, bl));
    // Two floats, a colour of four bytes and two floats make 8 + 4 + 8 = 20. With a colour of four
    // floats it is 8 + 16 + 8 = 32. Padding anywhere would change these sums.
    EXPECT_EQ(20u, sizeof(engine2d::ccV2F_C4B_T2F));
    EXPECT_EQ(32u, sizeof(engine2d::ccV2F_C4F_T2F));
    EXPECT_EQ(16u, sizeof(engine2d::ccPointSprite));
    // One float sits between the quad and the size, with no padding around it.
    EXPECT_EQ(sizeof(engine2d::ccT2F_Quad) + sizeof(float), offsetof(engine2d::ccAnimationFrameData, size));
}

// The collector in front of the real one counts what Lua frees.
class StructureCollectionTest : public testkit::LuaStackTest
{
protected:
    // The wrapper counts and then calls the collector it replaced, so the structure's memory is
    // still freed. rawget and rawset touch the class table's own entry without going through its
    // metamethods. exposeRegistry supplies the test_registry that the second chunk below reads.
    void SetUp() override
    {
        LuaStackTest::SetUp();
        exposeRegistry();
        runChunk("collected = 0 local free = rawget(ccColor4F, '.collector') "
                 "rawset(ccColor4F, '.collector', function(c) collected = collected + 1 return free(c) end)");
    }
};

// Both chunks share one Lua state, so collected goes on from 1 to 2. tolua_gc holds the objects
// that Lua must free: new adds no entry there, which unmarked confirms, and takeownership then
// lets the next collection free the object. Setting c to nil first matters, as a live local would
// keep it from being collected.
TEST_F(StructureCollectionTest, CallCopyIsCollectedAndNewIsNot)
{
    EXPECT_EQ(std::vector<std::string>({"1"}),
              runChunk("local c = ccColor4F() c = nil collectgarbage() return collected"));
    EXPECT_EQ(std::vector<std::string>({"true", "2"}),
              runChunk("local function marked() local n = 0 for _ in pairs(test_registry.tolua_gc) "
                       "do n = n + 1 end return n end local before = marked() local c = ccColor4F:new() "
                       "local unmarked = marked() == before tolua.takeownership(c) c = nil collectgarbage() "
                       "return unmarked, collected"));
}

// No binding makes a matrix, so the host hands one in; elements hold their index.
class MatrixArrayTest : public testkit::LuaStackTest, public ::testing::WithParamInterface<LuaCase>
{
protected:
    void SetUp() override
    {
        LuaStackTest::SetUp();
        // With element i holding i, a read shows which index was really used.
        for (int i = 0; i < 16; ++i)
            matrix.mat[i] = static_cast<float>(i);
        // Lua gets a plain pointer to the fixture's matrix without owning it, so writes from
        // script land in the C++ object and the collector leaves it alone.
        tolua_pushusertype(L(), &matrix, "kmMat4");
        lua_setglobal(L(), "m");
    }

    void TearDown() override
    {
        // The global is cleared while the Lua state is still up, so no script value points at the
        // matrix when the fixture is torn down.
        lua_pushnil(L());
        lua_setglobal(L(), "m");
        LuaStackTest::TearDown();
    }

    kmMat4 matrix{};
};

TEST_P(MatrixArrayTest, RunsAsTheTableSays)
{
    expectCase(GetParam());
}

TEST_F(MatrixArrayTest, WriteReachesTheHostMatrix)
{
    // Text that isn't a number is stored as 0, which is why element 3 ends at 0 and not at its
    // starting value of 3.
    runChunk("m.mat[13] = 2.5 m.mat[3] = 'not a number'");
    EXPECT_FLOAT_EQ(2.5f, matrix.mat[13]);
    EXPECT_FLOAT_EQ(0.0f, matrix.mat[3]);
}

// Valid indexes run from 0 to 15, and reads and writes past them raise the same error. The
// fraction is cut before the range check, so -0.5 becomes 0 and is accepted while -1 is refused.
// Text passes as an index if Lua can convert it to a number, as '3' can and 'three' can't.
const LuaCase kMatrixCases[] = {
    returns("first_and_last", "return m.mat[0], m.mat[15]", {"0", "15"}),
    fails("past_the_end", "return m.mat[16]", "array indexing out of range."),
    fails("before_the_start", "return m.mat[-1]", "array indexing out of range."),
    fails("write_past_the_end", "m.mat[16] = 1", "array indexing out of range."),
    returns("fraction_truncates_toward_zero", "return m.mat[-0.5], m.mat[2.9]", {"0", "2"}),
    returns("numeric_text_is_an_index", "return m.mat['3']", {"3"}),
    fails("word_is_no_index", "return m.mat['three']",
          "invalid type in array indexing.\n     value is 'string'; 'number' expected."),
};
INSTANTIATE_TEST_SUITE_P(Matrix, MatrixArrayTest, ::testing::ValuesIn(kMatrixCases), testkit::luaCaseName);

} // namespace
