/*
 * Checks, case by case, that CCWindowSurface::fitWithin shrinks a window to the room on a display,
 * keeps its aspect and leaves a window that already fits unchanged.
 */
#include <gtest/gtest.h>

#include "platform/linux/CCWindowSurface.h"

using engine2d::CCWindowSurface;

namespace {

struct FitCase
{
    const char* name;
    int width;
    int height;
    int maxWidth;
    int maxHeight;
    int fittedWidth;
    int fittedHeight;
};

// The tighter side sets the scale and the other is rounded to the nearest pixel: 752 / 960 turns
// 640 into 501.3, so 501, and 1000 / 3000 turns 2000 into 666.7, so 667. Neither side drops below
// 1.
const FitCase kFitCases[] = {
    // The design size on a laptop display under its title bar: the whole height shows.
    {"TallWindowOnAWideDisplay", 640, 960, 1280, 752, 501, 752},
    {"FitsAlready", 640, 960, 1920, 1032, 640, 960},
    {"ExactlyTheDisplay", 640, 960, 640, 960, 640, 960},
    {"WideWindowOnANarrowDisplay", 1600, 800, 800, 1000, 800, 400},
    {"BothSidesTooLargeHeightRules", 2000, 3000, 1000, 1000, 667, 1000},
    {"DisplayWithoutRoom", 640, 960, 0, 0, 1, 1},
};

class WindowFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(WindowFit, ScalesDownKeepingTheAspect)
{
    // Copies, because fitWithin changes its first two arguments in place.
    int width = GetParam().width;
    int height = GetParam().height;
    CCWindowSurface::fitWithin(width, height, GetParam().maxWidth, GetParam().maxHeight);
    EXPECT_EQ(GetParam().fittedWidth, width);
    EXPECT_EQ(GetParam().fittedHeight, height);
}

INSTANTIATE_TEST_SUITE_P(Displays, WindowFit, ::testing::ValuesIn(kFitCases),
                         [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

} // namespace
