// The functions and constants the engine's package puts straight into the global table.

#include "LuaTestKit.h"
#include "kazmath/GL/matrix.h"
#include "kazmath/mat4.h"
#include "tolua++.h"

using testkit::LuaCase;
using testkit::fails;
using testkit::logs;
using testkit::returns;

namespace {

// TEST_P and TEST_F both build on this fixture. Instantiated suites carry a prefix such as
// Constants/GlobalBindingTest, so they do not clash with the plain GlobalBindingTest suite. A
// TEST_F body must not call GetParam(), because gtest has no parameter to give it there.
class GlobalBindingTest : public testkit::LuaStackTest, public ::testing::WithParamInterface<LuaCase>
{
};

// gtest builds a new fixture object for each row of the instantiated tables, so a new case is
// added as a table row and needs no new test body.
TEST_P(GlobalBindingTest, RunsAsTheTableSays)
{
    expectCase(GetParam());
}

// Results are compared as text, so the number format matters. The flip flags are 0x80000000,
// 0xE0000000 and 0x1FFFFFFF: the last two add up to 4294967295, so flags and mask share no bit.
// The first two exceed the signed 32-bit range and would come out negative if the binding passed
// them through a signed int. The last row expects nil, which is what Lua gives for a global nobody
// has set.
const LuaCase kConstantCases[] = {
    returns("resolution_policy_skips_two_values", "return kResolutionShowAll, kResolutionUnKnown", {"2", "5"}),
    returns("default_projection_is_3d", "return kCCDirectorProjectionDefault, kCCDirectorProjection3D",
            {"1", "1"}),
    returns("flip_flags_use_the_top_bits", "return kCCTMXTileHorizontalFlag, kCCFlipedAll, kCCFlippedMask",
            {"2147483648", "3758096384", "536870911"}),
    returns("tile_layer_none_is_a_flag", "return TMXLayerAttribNone", {"1"}),
    returns("gl_names_carry_the_gl_values", "return GL_ONE_MINUS_SRC_ALPHA, GL_TEXTURE31, GL_FALSE",
            {"771", "34015", "0"}),
    returns("image_constants_are_not_global", "return kFmtPng, kAlignCenter", {"nil", "nil"}),
};
// The prefix and the row name form the test's name, as in
// Constants/GlobalBindingTest.RunsAsTheTableSays/ followed by the name. gtest accepts just
// letters, digits and underscores there and needs the names in one table to differ.
INSTANTIATE_TEST_SUITE_P(Constants, GlobalBindingTest, ::testing::ValuesIn(kConstantCases), testkit::luaCaseName);

// Byte colours drop the fraction and wrap modulo 256: 256 gives 0, -1 gives 255, and 300.7 becomes
// 300, then 300 - 256 = 44. Float colours divide by 255, so 51 becomes 0.2, compared with a
// tolerance because a float 0.2 is not equal to Lua's double 0.2. A three-byte colour has no alpha
// and gets 1. In the copies row, writing a.x must leave b.x at 1.
const LuaCase kMakerCases[] = {
    returns("ccc3_keeps_the_low_byte", "local c = ccc3(256, -1, 300.7) return c.r, c.g, c.b", {"0", "255", "44"}),
    returns("ccc4_converts_each_component", "local c = ccc4(256, -1, 300.7, 255) return c.r, c.g, c.b, c.a",
            {"0", "255", "44", "255"}),
    returns("float_colour_from_bytes", "local c = ccc4FFromccc3B(ccc3(255, 0, 51)) "
            "return c.r, c.g, math.abs(c.b - 0.2) < 1e-6, c.a", {"1", "0", "true", "1"}),
    returns("float_colour_keeps_alpha", "return ccc4FFromccc4B(ccc4(0, 0, 0, 255)).a", {"1"}),
    returns("colours_differing_in_alpha_differ",
            "return ccc4FEqual(ccc4f(1, 0, 0, 1), ccc4f(1, 0, 0, 0.5)), ccc4FEqual(ccc4f(1, 0, 0, 1), ccc4f(1, 0, 0, 1))",
            {"false", "true"}),
    returns("vertex_makers", "local v, w, t = vertex2(1, 2), vertex3(3, 4, 5), tex2(6, 7) "
            "return v.x, v.y, w.z, t.u, t.v", {"1", "2", "5", "6", "7"}),
    returns("point_makers_give_independent_copies",
            "local a, b = ccp(1, 2), CCPointMake(1, 2) local same = a:equals(b) a.x = 9 return same, b.x",
            {"true", "1"}),
    returns("size_and_rect_makers", "local s, r = CCSizeMake(3, 4), CCRectMake(1, 2, 3, 4) "
            "return s.width, s.height, r.origin.y, r.size.width", {"3", "4", "2", "3"}),
    fails("maker_refuses_a_missing_argument", "CCRectMake(1, 2, 3)", "error in function 'CCRectMake'."),
};
INSTANTIATE_TEST_SUITE_P(Makers, GlobalBindingTest, ::testing::ValuesIn(kMakerCases), testkit::luaCaseName);

// With a = (1, 2) and b = (3, 5) the dot product is 3 + 10 = 13, the cross product 1*5 - 2*3 = -1
// and the squared distance 4 + 9 = 13. Rotating multiplies the points as complex numbers, and
// unrotating (-2, 1) by the same (0, 1) gives (1, 2) back. The crossing lines meet at (1, 0), half
// way along the first and a quarter of the way along the second. For a line without length the
// call returns false and hands back the 7 and 9 it was given.
const LuaCase kVectorCases[] = {
    returns("computed_in_the_binding",
            "local a, b = ccp(1, 2), ccp(3, 5) local n, s, m = ccpNeg(a), ccpSub(b, a), ccpMidpoint(a, b) "
            "local p, r = ccpPerp(a), ccpRPerp(a) "
            "return n.x, s.y, m.x, ccpDot(a, b), ccpCross(a, b), p.x, r.y, ccpLengthSQ(b), ccpDistanceSQ(a, b)",
            {"-1", "3", "2", "13", "-1", "-2", "-1", "34", "13"}),
    returns("rotations_and_projection",
            "local r, u, j = ccpRotate(ccp(1, 2), ccp(0, 1)), ccpUnrotate(ccp(-2, 1), ccp(0, 1)), "
            "ccpProject(ccp(2, 3), ccp(1, 0)) return r.x, r.y, u.x, u.y, j.x, j.y",
            {"-2", "1", "1", "2", "2", "0"}),
    returns("normalize_of_zero_is_the_x_axis", "local p = ccpNormalize(ccp(0, 0)) return p.x, p.y", {"1", "0"}),
    returns("angle_of_one_direction_is_zero", "return ccpAngle(ccp(0, 2), ccp(0, 5))", {"0"}),
    returns("clamp_swaps_its_bounds", "return clampf(5, 10, 0), clampf(-1, 10, 0)", {"5", "0"}),
    returns("engine_arithmetic", "return ccpLength(ccp(3, 4)), ccpDistance(ccp(0, 0), ccp(3, 4)), "
            "ccpFromSize(CCSize(7, 8)).y, ccpFuzzyEqual(ccp(1, 1), ccp(1.5, 0.5), 0.5)",
            {"5", "5", "8", "true"}),
    returns("line_intersect_of_a_point_keeps_s_and_t",
            "return ccpLineIntersect(ccp(1, 1), ccp(1, 1), ccp(0, 0), ccp(0, 1), 7, 9)", {"false", "7", "9"}),
    returns("crossing_lines_give_both_parameters",
            "return ccpLineIntersect(ccp(0, 0), ccp(2, 0), ccp(1, -1), ccp(1, 3), 0, 0)", {"true", "0.5", "0.25"}),
    returns("parallel_lines_meet_nowhere",
            "local p = ccpIntersectPoint(ccp(0, 0), ccp(1, 0), ccp(0, 1), ccp(1, 1)) return p.x, p.y", {"0", "0"}),
    fails("nil_point_is_refused", "ccpAdd(ccp(1, 1), nil)",
          "error in function 'ccpAdd'.\n     argument #2 is 'nil'; 'value' expected."),
};
INSTANTIATE_TEST_SUITE_P(Vectors, GlobalBindingTest, ::testing::ValuesIn(kVectorCases), testkit::luaCaseName);

// The six numbers are a, b, c, d, tx and ty. Under (2, 0, 0, 3, 10, 20) the point (1, 1) becomes
// (2 + 10, 3 + 20) = (12, 23), while a size takes no translation and becomes (2, 3). Some
// functions are reached under a name with two leading underscores, and the first row checks that
// both makers build equal transforms.
const LuaCase kTransformCases[] = {
    returns("both_makers_agree",
            "return CCAffineTransformEqualToTransform(CCAffineTransformMake(1, 2, 3, 4, 5, 6), "
            "__CCAffineTransformMake(1, 2, 3, 4, 5, 6))", {"true"}),
    returns("point_and_size_apply",
            "local t = CCAffineTransformMake(2, 0, 0, 3, 10, 20) local p = CCPointApplyAffineTransform(ccp(1, 1), t) "
            "local s = __CCSizeApplyAffineTransform(CCSize(1, 1), t) return p.x, p.y, s.width, s.height",
            {"12", "23", "2", "3"}),
    returns("invert_undoes_a_translation",
            "local t = CCAffineTransformInvert(CCAffineTransformTranslate(CCAffineTransformMakeIdentity(), 4, 5)) "
            "return t.tx, t.ty, t.a", {"-4", "-5", "1"}),
    returns("transform_fields_write", "local t = CCAffineTransformMakeIdentity() t.tx = 3 return t.tx", {"3"}),
    fails("nil_transform_is_refused", "CCAffineTransformInvert(nil)",
          "error in function 'CCAffineTransformInvert'.\n     argument #1 is 'nil'; 'value' expected."),
};
INSTANTIATE_TEST_SUITE_P(Transforms, GlobalBindingTest, ::testing::ValuesIn(kTransformCases), testkit::luaCaseName);

// A nil pointer argument must end in a Lua error, even in the row that asks for 0 points. One ccp
// value supplies a single point, so the drawing functions accept a count of 0 or 1; a larger one
// would read memory behind that point. The count 4294967295 is the largest unsigned 32-bit value.
// The message names the type 'number' although it is the range that is refused.
const LuaCase kRefusedCases[] = {
    fails("nil_matrix_to_load", "kmGLLoadMatrix(nil)",
          "error in function 'kmGLLoadMatrix'.\n     argument #1 is 'nil'; 'value' expected."),
    fails("nil_matrix_to_multiply", "kmGLMultMatrix(nil)", "argument #1 is 'nil'; 'value' expected."),
    fails("nil_matrix_to_fill", "kmGLGetMatrix(5888, nil)", "argument #2 is 'nil'; 'value' expected."),
    fails("nil_points", "ccDrawPoints(nil, 0)", "argument #1 is 'nil'; 'value' expected."),
    fails("nil_polygon", "ccDrawSolidPoly(nil, 0, ccc4f(1, 1, 1, 1))", "argument #1 is 'nil'; 'value' expected."),
    fails("nil_spline", "ccDrawCatmullRom(nil, 4)", "argument #1 is 'nil'; 'value' expected."),
    fails("nil_cardinal_spline", "ccDrawCardinalSpline(nil, 0.5, 4)", "argument #1 is 'nil'; 'value' expected."),
    fails("points_past_the_one_given", "ccDrawPoints(ccp(0, 0), 2)",
          "error in function 'ccDrawPoints'.\n     argument #2 is 'number'; '0 or 1' expected."),
    fails("polygon_past_the_one_given", "ccDrawPoly(ccp(0, 0), 3, true)",
          "error in function 'ccDrawPoly'.\n     argument #2 is 'number'; '0 or 1' expected."),
    fails("solid_polygon_past_the_one_given", "ccDrawSolidPoly(ccp(0, 0), 4294967295, ccc4f(1, 1, 1, 1))",
          "error in function 'ccDrawSolidPoly'.\n     argument #2 is 'number'; '0 or 1' expected."),
};
INSTANTIATE_TEST_SUITE_P(Refused, GlobalBindingTest, ::testing::ValuesIn(kRefusedCases), testkit::luaCaseName);

// The expected text is what the call leaves in the log. The message box line puts the title first,
// in quotes, although the script passes the text first.
const LuaCase kLogCases[] = {
    logs("lua_log_writes_the_line", "CCLuaLog('hello from a script')", "hello from a script"),
    logs("message_box_answers_at_once_headless", "CCMessageBox('the text', 'the title')",
         "Engine2d: message box \"the title\": the text"),
};
INSTANTIATE_TEST_SUITE_P(Log, GlobalBindingTest, ::testing::ValuesIn(kLogCases), testkit::luaCaseName);

TEST_F(GlobalBindingTest, LuaLogOfNilIsAnEmptyLine)
{
    // The check below compares the whole list of lines, so anything logged earlier has to go
    // first.
    log.clear();
    runChunk("CCLuaLog(nil)");
    // Exactly one empty line is expected: nil raises no error, is not written as the word nil and
    // does not suppress the line.
    EXPECT_EQ(std::vector<std::string>({""}), log.lines());
}

// The matrix stacks are the kit's global state: each case starts from fresh stacks and
// frees them again. The host hands in the matrix the script fills.
class MatrixStackBindingTest : public testkit::LuaStackTest, public ::testing::WithParamInterface<LuaCase>
{
protected:
    // The base class comes first because the steps below need the Lua state behind L().
    void SetUp() override
    {
        LuaStackTest::SetUp();
        // The rows ending in without_stacks rely on this: stacks left over from an earlier test
        // would let their calls succeed.
        kmGLFreeAll();
        // Seven is a value that neither an identity nor the translation used below would leave, so
        // a row can tell an untouched matrix from a filled one.
        for (int i = 0; i < 16; ++i)
            matrix.mat[i] = 7.0f;
        // Lua receives the address of the member, not a copy, and takes no ownership. What
        // kmGLGetMatrix writes through m therefore lands in the fixture, and Lua will not free it.
        tolua_pushusertype(L(), &matrix, "kmMat4");
        lua_setglobal(L(), "m");
    }

    // The order mirrors SetUp: the global that points into this fixture goes while the Lua state
    // is still usable, and the base class is torn down last.
    void TearDown() override
    {
        lua_pushnil(L());
        lua_setglobal(L(), "m");
        kmGLFreeAll();
        LuaStackTest::TearDown();
    }

    // It has to outlive the global m, which points at it for the whole test.
    kmMat4 matrix{};
};

TEST_P(MatrixStackBindingTest, RunsAsTheTableSays)
{
    expectCase(GetParam());
}

// Loading a matrix or an identity, or choosing a mode, sets the stacks up on demand; translate,
// rotate, scale and pop refuse to run without them. Matrices are stored by columns, so a
// translation sits in elements 12 to 14. In the pop row the scale turns 7 into 14 on the pushed
// copy and the pop discards it. Clearing m.mat[0] beforehand proves that the 7 was read back from
// the stack, and that loading had copied m.
const LuaCase kMatrixStackCases[] = {
    returns("other_mode_leaves_the_matrix", "kmGLLoadIdentity() kmGLGetMatrix(1234, m) return m.mat[0], m.mat[5]",
            {"7", "7"}),
    returns("translation_lands_in_the_last_column",
            "kmGLMatrixMode(5889) kmGLLoadIdentity() kmGLTranslatef(1, 2, 3) kmGLGetMatrix(5889, m) "
            "return m.mat[12], m.mat[13], m.mat[14], m.mat[0]", {"1", "2", "3", "1"}),
    returns("loaded_matrix_comes_back_after_a_pop",
            "kmGLLoadMatrix(m) kmGLPushMatrix() kmGLScalef(2, 2, 2) kmGLPopMatrix() "
            "m.mat[0] = 0 kmGLGetMatrix(5888, m) return m.mat[0], m.mat[15]", {"7", "7"}),
    fails("translate_without_stacks", "kmGLTranslatef(1, 2, 3)", "kmGL: the matrix stacks are not set up"),
    fails("rotate_without_stacks", "kmGLRotatef(90, 0, 0, 1)", "kmGL: the matrix stacks are not set up"),
    fails("scale_without_stacks", "kmGLScalef(2, 2, 2)", "kmGL: the matrix stacks are not set up"),
    fails("pop_without_stacks", "kmGLPopMatrix()", "kmGL: the matrix stacks are not set up"),
    fails("pop_of_the_last_matrix", "kmGLLoadIdentity() kmGLPopMatrix()",
          "kmGLPopMatrix: a stack keeps at least one matrix"),
};
INSTANTIATE_TEST_SUITE_P(MatrixStack, MatrixStackBindingTest, ::testing::ValuesIn(kMatrixStackCases),
                         testkit::luaCaseName);

} // namespace
