// The functions and constants the engine's package puts straight into the global table.

#include "LuaTestKit.h"

using testkit::LuaCase;
using testkit::fails;
using testkit::returns;

namespace {

class GlobalBindingTest : public testkit::LuaStackTest, public ::testing::WithParamInterface<LuaCase>
{
};

TEST_P(GlobalBindingTest, RunsAsTheTableSays)
{
    expectCase(GetParam());
}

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
INSTANTIATE_TEST_SUITE_P(Constants, GlobalBindingTest, ::testing::ValuesIn(kConstantCases), testkit::luaCaseName);

} // namespace
