#ifndef TESTS_SCREEN_SCREENFRAME_H
#define TESTS_SCREEN_SCREENFRAME_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessGL.h"

namespace screentest {

// One drawn frame as the player saw it: RGBA rows from the top, in surface pixels, with the
// checks screen tests make of it. Rectangles are given as GL counts them (origin at the
// bottom-left, as design points on the harness's one-pixel-a-point surface).
class ScreenFrame
{
public:
    ScreenFrame() = default;
    ScreenFrame(int width, int height, std::vector<unsigned char> rows);

    bool empty() const { return m_rows.empty(); }
    int width() const { return m_width; }
    int height() const { return m_height; }
    testkit::RGBA pixel(int x, int y) const;

    // Fails when every pixel has one colour (a black or blank frame).
    ::testing::AssertionResult isNotUniform() const;
    // Fails, naming the first pixel off, unless every pixel of the rectangle lies within
    // `tolerance` of the colour on each of red, green and blue.
    ::testing::AssertionResult rectHasColour(int x, int y, int width, int height, testkit::RGBA colour,
                                             int tolerance = 8) const;
    // The share (0 to 1) of the rectangle's pixels within `tolerance` of the colour.
    double shareOf(int x, int y, int width, int height, testkit::RGBA colour, int tolerance = 8) const;

private:
    static bool near(const testkit::RGBA& a, const testkit::RGBA& b, int tolerance);

    int m_width = 0;
    int m_height = 0;
    std::vector<unsigned char> m_rows;
};

} // namespace screentest

#endif
