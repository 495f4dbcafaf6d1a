/*
 * Checks the parsing of points, sizes and rectangles written in braces. One table of pairs drives
 * both the point and the size test, so the two parsers must accept and refuse the same text.
 * Malformed or null text yields zeros, which a caller cannot tell from a valid "{0,0}".
 */
#include <gtest/gtest.h>

#include "cocoa/CCNS.h"

using namespace engine2d;

namespace {

struct PairCase
{
    const char* text;
    float first;
    float second;
};

// Text outside the braces is ignored, and a number ends at its first foreign character, so "7px"
// reads as 7. A missing or third number, nested braces or an absent brace refuses the whole pair:
// "{1,}" gives 0, 0 and does not keep the 1.
const PairCase kPairCases[] = {
    { "{12,34}", 12, 34 },
    { "{3.5,-2}", 3.5f, -2 },
    { "{ 1 , 2 }", 1, 2 },
    { "{1.5e2,7px}", 150, 7 },
    { "junk{5,6}junk", 5, 6 },
    { "{1,2,3}", 0, 0 },
    { "{1,}", 0, 0 },
    { "{,2}", 0, 0 },
    { "{}", 0, 0 },
    { "{1 2}", 0, 0 },
    { "1,2", 0, 0 },
    { "{{1,2}}", 0, 0 },
    { "}1,2{", 0, 0 },
    { "{1,2", 0, 0 },
    { "", 0, 0 },
};

TEST(TextFormTest, PointFromString)
{
    for (const PairCase& c : kPairCases)
    {
        CCPoint point = CCPointFromString(c.text);
        EXPECT_EQ(c.first, point.x) << c.text;
        EXPECT_EQ(c.second, point.y) << c.text;
    }
    EXPECT_TRUE(CCPointFromString(nullptr).equals(CCPointZero));
}

TEST(TextFormTest, SizeFromString)
{
    for (const PairCase& c : kPairCases)
    {
        CCSize size = CCSizeFromString(c.text);
        EXPECT_EQ(c.first, size.width) << c.text;
        EXPECT_EQ(c.second, size.height) << c.text;
    }
    EXPECT_TRUE(CCSizeFromString(nullptr).equals(CCSizeZero));
}

TEST(TextFormTest, RectFromString)
{
    // Text may follow the outer closing brace, but without that brace the result is the zero
    // rectangle.
    struct Case { const char* text; CCRect expected; };
    const Case cases[] = {
        { "{{1,2},{3,4}}", CCRect(1, 2, 3, 4) },
        { "{{-1.5, 2}, { 30 ,40.25}}", CCRect(-1.5f, 2, 30, 40.25f) },
        { "{{1,2},{3,4}} trailing", CCRect(1, 2, 3, 4) },
        { "{{1,2},{3,4}", CCRectZero },
        { "{{1,2}{3,4}}", CCRectZero },
        { "{{1,2},{3,4,5}}", CCRectZero },
        { "{{1,},{3,4}}", CCRectZero },
        { "{1,2,3,4}", CCRectZero },
        { "{{1,2},{3,4}", CCRectZero },
        { "}}}{{1,2},{3,4}", CCRectZero },
        { "{1,2}", CCRectZero },
        { "", CCRectZero },
    };
    for (const Case& c : cases)
    {
        CCRect rect = CCRectFromString(c.text);
        EXPECT_TRUE(rect.equals(c.expected))
            << c.text << " gave " << rect.origin.x << "," << rect.origin.y << ","
            << rect.size.width << "," << rect.size.height;
    }
    EXPECT_TRUE(CCRectFromString(nullptr).equals(CCRectZero));
}

} // namespace
