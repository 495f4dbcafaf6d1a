/*
 * Checks the conversion between RGB and HSV in both directions, with hue in degrees and the other
 * components from 0 to 1. A table of colours drives one parameterised test. Two plain tests cover
 * the edges: black, grey and a full turn of hue.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GUI/CCControlExtension/CCControlUtils.h"

using namespace engine2d::extension;

namespace {

struct ColourCase
{
    const char* name;
    RGBA rgb;
    HSV hsv;
};

class HSVConversionTest : public ::testing::TestWithParam<ColourCase>
{
};

RGBA rgb(double r, double g, double b)
{
    RGBA value;
    value.r = r;
    value.g = g;
    value.b = b;
    value.a = 1;
    return value;
}

HSV hsv(double h, double s, double v)
{
    HSV value;
    value.h = h;
    value.s = s;
    value.v = v;
    return value;
}

TEST_P(HSVConversionTest, ConvertsBothWays)
{
    const ColourCase& c = GetParam();
    const HSV forward = CCControlUtils::HSVfromRGB(c.rgb);
    EXPECT_DOUBLE_EQ(c.hsv.h, forward.h);
    EXPECT_DOUBLE_EQ(c.hsv.s, forward.s);
    EXPECT_DOUBLE_EQ(c.hsv.v, forward.v);
    // Starts from the table's HSV and not from the value just computed, so each direction is
    // checked on its own.
    const RGBA back = CCControlUtils::RGBfromHSV(c.hsv);
    EXPECT_DOUBLE_EQ(c.rgb.r, back.r);
    EXPECT_DOUBLE_EQ(c.rgb.g, back.g);
    EXPECT_DOUBLE_EQ(c.rgb.b, back.b);
    // The HSV values used here carry no alpha, so the conversion back has to supply full opacity
    // itself.
    EXPECT_DOUBLE_EQ(1, back.a);
}

// The primaries lie 120 degrees apart and magenta sits between blue and red at 300. Dark yellow
// halves only the value: its saturation stays 1 because blue is 0.
INSTANTIATE_TEST_SUITE_P(Colours, HSVConversionTest,
                         ::testing::Values(ColourCase{"Red", rgb(1, 0, 0), hsv(0, 1, 1)},
                                           ColourCase{"Green", rgb(0, 1, 0), hsv(120, 1, 1)},
                                           ColourCase{"Blue", rgb(0, 0, 1), hsv(240, 1, 1)},
                                           ColourCase{"Magenta", rgb(1, 0, 1), hsv(300, 1, 1)},
                                           ColourCase{"DarkYellow", rgb(0.5, 0.5, 0), hsv(60, 1, 0.5)}),
                         [](const ::testing::TestParamInfo<ColourCase>& info) { return std::string(info.param.name); });

TEST(HSVEdgeTest, BlackHasNoHueAndAFullTurnIsRed)
{
    const HSV black = CCControlUtils::HSVfromRGB(rgb(0, 0, 0));
    // Black is marked by a hue of -1, which lies outside the range of real hues.
    EXPECT_DOUBLE_EQ(-1, black.h);
    EXPECT_DOUBLE_EQ(0, black.s);
    EXPECT_DOUBLE_EQ(0, black.v);
    // A hue of 360 must give the same red as 0 and not fall outside the colour circle.
    const RGBA red = CCControlUtils::RGBfromHSV(hsv(360, 1, 1));
    EXPECT_DOUBLE_EQ(1, red.r);
    EXPECT_DOUBLE_EQ(0, red.g);
}

TEST(HSVEdgeTest, AGreyHasAnUndefinedHueThatConvertsBackToGrey)
{
    const HSV grey = CCControlUtils::HSVfromRGB(rgb(0.5, 0.5, 0.5));
    // Equal channels define no hue. Unlike black, a grey reports this as NaN, so code that tests
    // for -1 alone would miss it.
    EXPECT_TRUE(std::isnan(grey.h));
    // With zero saturation the hue must not enter the result, otherwise the NaN would spread to
    // the channels. The last check repeats this with an ordinary hue of 10.
    const RGBA back = CCControlUtils::RGBfromHSV(grey);
    EXPECT_DOUBLE_EQ(0.5, back.r);
    EXPECT_DOUBLE_EQ(0.5, back.b);
    EXPECT_DOUBLE_EQ(0, CCControlUtils::RGBfromHSV(hsv(10, 0, 0.5)).r);
}

} // namespace
