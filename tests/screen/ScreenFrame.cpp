/*
 * Answers questions about a captured frame held as four bytes per pixel, so a screen test can
 * assert on colours. Single pixels are read through pixel(), which lets callers count y from the
 * top while the stored rows run the other way. The rectangle checks build on it and on near(),
 * which sets how far a colour may drift.
 */
#include "ScreenFrame.h"

#include <cstdlib>
#include <utility>

namespace screentest {

namespace {

const size_t kBytesPerPixel = 4;

std::string describe(const testkit::RGBA& colour)
{
    return "(" + std::to_string(colour.r) + ", " + std::to_string(colour.g) + ", " + std::to_string(colour.b) + ", "
        + std::to_string(colour.a) + ")";
}

} // namespace

ScreenFrame::ScreenFrame(int width, int height, std::vector<unsigned char> rows)
    : m_width(width)
    , m_height(height)
    , m_rows(std::move(rows))
{
}

testkit::RGBA ScreenFrame::pixel(int x, int y) const
{
    // The last stored row is y = 0: with a height of 480, y = 0 reads row 479. Needs x and y
    // inside the frame.
    const size_t row = static_cast<size_t>(m_height - 1 - y);
    const size_t offset = (row * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * kBytesPerPixel;
    return testkit::RGBA{m_rows[offset], m_rows[offset + 1], m_rows[offset + 2], m_rows[offset + 3]};
}

::testing::AssertionResult ScreenFrame::isNotUniform() const
{
    if (m_rows.empty())
    {
        return ::testing::AssertionFailure() << "no frame was captured";
    }
    // Each byte is compared with the same channel of the first pixel, alpha included: offset 5
    // against offset 1.
    for (size_t offset = kBytesPerPixel; offset < m_rows.size(); ++offset)
    {
        if (m_rows[offset] != m_rows[offset % kBytesPerPixel])
        {
            return ::testing::AssertionSuccess();
        }
    }
    return ::testing::AssertionFailure() << "the whole frame is " << describe(pixel(0, 0));
}

::testing::AssertionResult ScreenFrame::rectHasColour(int x, int y, int width, int height, testkit::RGBA colour,
                                                      int tolerance) const
{
    for (int row = y; row < y + height; ++row)
    {
        for (int column = x; column < x + width; ++column)
        {
            const testkit::RGBA seen = pixel(column, row);
            if (!near(seen, colour, tolerance))
            {
                return ::testing::AssertionFailure() << "pixel (" << column << ", " << row << ") is " << describe(seen)
                                                     << ", not " << describe(colour);
            }
        }
    }
    // A rectangle with no area also ends here and passes.
    return ::testing::AssertionSuccess();
}

double ScreenFrame::shareOf(int x, int y, int width, int height, testkit::RGBA colour, int tolerance) const
{
    int matching = 0;
    for (int row = y; row < y + height; ++row)
    {
        for (int column = x; column < x + width; ++column)
        {
            matching += near(pixel(column, row), colour, tolerance) ? 1 : 0;
        }
    }
    const int total = width * height;
    // An empty rectangle gives 0.0 instead of dividing by zero.
    return total > 0 ? static_cast<double>(matching) / total : 0.0;
}

// Alpha is ignored and the tolerance is inclusive per channel: with 2, 250 matches 252 but not
// 253.
bool ScreenFrame::near(const testkit::RGBA& a, const testkit::RGBA& b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

} // namespace screentest
