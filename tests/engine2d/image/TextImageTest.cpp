/*
 * Checks how CCImage turns a string into an RGBA bitmap: measured size, alignment, wrapping,
 * stroke and shadow padding, font choice and refusals. Glyph shapes are not compared with stored
 * pictures; a test renders a plain reference text with the same font and predicts from it the size
 * or the ink position of the variant. render() does this for plain strings and returns values that
 * outlive the image, while stroke and shadow tests keep the CCImage and scan it with inkBox(). The
 * exact comparisons rely on the pinned fonts and on one font size throughout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/CCImage.h"

using namespace engine2d;

namespace {

// The kit pins DejaVu Sans as the system font and WenQuanYi Micro Hei for Chinese.
const char kPinnedFont[] = "DejaVu Sans";
const int kFontSize = 20;

// Bounds of the drawn pixels, with right and bottom exclusive. Equality compares the coordinates
// of empty boxes too, so an empty box that was shifted no longer equals a fresh one.
struct InkBox
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool empty = true;

    InkBox shifted(int dx, int dy) const
    {
        InkBox moved = *this;
        moved.left += dx;
        moved.right += dx;
        moved.top += dy;
        moved.bottom += dy;
        return moved;
    }
    bool operator==(const InkBox& other) const
    {
        return empty == other.empty && left == other.left && top == other.top && right == other.right
            && bottom == other.bottom;
    }
};

// GoogleTest uses this to show both boxes when a comparison fails.
std::ostream& operator<<(std::ostream& os, const InkBox& box)
{
    if (box.empty)
    {
        return os << "(no ink)";
    }
    return os << "[" << box.left << ", " << box.top << ") - (" << box.right << ", " << box.bottom << ")";
}

typedef std::function<bool(const unsigned char* rgba)> PixelTest;

bool anyInk(const unsigned char* rgba)
{
    // Byte 3 is alpha, so shadow, stroke and faint anti-aliased edges all count as ink.
    return rgba[3] != 0;
}

// Text drawn in a colour: the shadow is black, the text is not.
bool colouredInk(const unsigned char* rgba)
{
    // Works only for a text tint with some red in it, because the shadow is told apart by its red
    // byte being zero.
    return rgba[0] != 0;
}

// Columns and rows (from the top) of the pixels that pass, right and bottom exclusive,
// looking at rows from firstRow on.
InkBox inkBox(CCImage& image, const PixelTest& counts = anyInk, int firstRow = 0)
{
    InkBox box;
    for (int y = firstRow; y < image.getHeight(); ++y)
    {
        for (int x = 0; x < image.getWidth(); ++x)
        {
            if (!counts(image.getData() + (y * image.getWidth() + x) * 4))
            {
                continue;
            }
            if (box.empty)
            {
                // The first hit has to seed the box. Starting from the zero defaults, std::min
                // would hold left and top at 0 whatever was drawn. A first pixel at (5, 7) gives
                // [5, 7) - (6, 8).
                box = InkBox{x, y, x + 1, y + 1, false};
            }
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x + 1);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y + 1);
        }
    }
    return box;
}

// Holds copies only, so a test can compare several renderings after their images have been
// released.
struct Rendered
{
    bool ok;
    int width;
    int height;
    InkBox ink;
};

Rendered render(const char* text, int boxWidth = 0, int boxHeight = 0, CCImage::ETextAlign align = CCImage::kAlignTopLeft,
                int firstRow = 0)
{
    CCImage* image = new CCImage();
    // The order matters: a braced list is evaluated from left to right, so initWithString has run
    // before the width and height are read. With ordinary function arguments that order would not
    // be guaranteed.
    Rendered out{image->initWithString(text, boxWidth, boxHeight, align, kPinnedFont, kFontSize), image->getWidth(),
                 image->getHeight(), InkBox()};
    // A firstRow above 0 leaves out the upper rows, which lets a test look at the second line of
    // text alone. The coordinates still count from the top of the whole image.
    out.ink = inkBox(*image, anyInk, firstRow);
    image->release();
    return out;
}

TEST(TextImage, UnboxedBitmapIsTheMeasuredTextWithInkInside)
{
    const Rendered text = render("Hi");
    ASSERT_TRUE(text.ok);
    EXPECT_GT(text.width, 0);
    EXPECT_GT(text.height, kFontSize);
    ASSERT_FALSE(text.ink.empty);
    EXPECT_GE(text.ink.left, 0);
    EXPECT_LE(text.ink.right, text.width);
    EXPECT_LT(text.ink.bottom, text.height) << "room below the baseline";
}

TEST(TextImage, PixelsArePremultipliedTint)
{
    CCImage* image = new CCImage();
    // The tint is red 1, green 0, blue 0.5. With premultiplied alpha each pixel must then hold red
    // equal to alpha, no green, and blue at half of alpha.
    ASSERT_TRUE(image->initWithStringShadowStroke("Hi", 0, 0, CCImage::kAlignCenter, kPinnedFont, kFontSize, 1.0f,
                                                  0.0f, 0.5f, false, 0, 0, 0, 0, false, 0, 0, 0, 0));
    EXPECT_TRUE(image->hasAlpha());
    EXPECT_TRUE(image->isPremultipliedAlpha());
    EXPECT_EQ(8, image->getBitsPerComponent());
    int partial = 0;
    for (int i = 0; i < image->getWidth() * image->getHeight(); ++i)
    {
        const unsigned char* p = image->getData() + i * 4;
        ASSERT_EQ(p[3], p[0]) << "red follows alpha at pixel " << i;
        ASSERT_EQ(0, p[1]);
        // An alpha of 255 halves to 127.5, so either 127 or 128 is accepted.
        ASSERT_NEAR(p[3] / 2.0, p[2], 1.0);
        // Adds 1 for a pixel that is neither clear nor solid. Without such pixels the colour
        // checks above would have covered just 0 and 255.
        partial += p[3] > 0 && p[3] < 255;
    }
    EXPECT_GT(partial, 0) << "edges are anti-aliased";
    image->release();
}

// One alignment and the share of the free room, counted in halves, that should lie to the left of
// the text and above it.
struct AlignCase
{
    std::string name;
    CCImage::ETextAlign align;
    // Fractions of the free room: 0 at the start, 2 halves in the middle, 2 at the end.
    int horizontalHalves;
    int verticalHalves;
};

void PrintTo(const AlignCase& c, std::ostream* os)
{
    *os << c.name;
}

class TextImageAlign : public ::testing::TestWithParam<AlignCase>
{
};

TEST_P(TextImageAlign, TextSitsWhereTheAlignmentPutsItInTheBox)
{
    const int boxWidth = 200;
    const int boxHeight = 100;
    const Rendered bare = render("Hi");
    ASSERT_TRUE(bare.ok);
    const Rendered boxed = render("Hi", boxWidth, boxHeight, GetParam().align);
    ASSERT_TRUE(boxed.ok);

    EXPECT_EQ(boxWidth, boxed.width);
    EXPECT_EQ(boxHeight, boxed.height);
    // Multiplying before dividing keeps an odd pixel of room. With 179 columns free, two halves
    // give 179 * 2 / 2 = 179, where 179 / 2 * 2 would give 178; one half gives 89.
    const int dx = (boxWidth - bare.width) * GetParam().horizontalHalves / 2;
    const int dy = (boxHeight - bare.height) * GetParam().verticalHalves / 2;
    EXPECT_EQ(bare.ink.shifted(dx, dy), boxed.ink);
}

INSTANTIATE_TEST_SUITE_P(Alignments, TextImageAlign,
                         ::testing::Values(AlignCase{"Center", CCImage::kAlignCenter, 1, 1},
                                           AlignCase{"TopLeft", CCImage::kAlignTopLeft, 0, 0},
                                           AlignCase{"TopRight", CCImage::kAlignTopRight, 2, 0},
                                           AlignCase{"Top", CCImage::kAlignTop, 1, 0},
                                           AlignCase{"Left", CCImage::kAlignLeft, 0, 1},
                                           AlignCase{"BottomLeft", CCImage::kAlignBottomLeft, 0, 2},
                                           AlignCase{"Bottom", CCImage::kAlignBottom, 1, 2},
                                           AlignCase{"BottomRight", CCImage::kAlignBottomRight, 2, 2}),
                         [](const ::testing::TestParamInfo<AlignCase>& info) { return info.param.name; });

TEST(TextImage, BoxSmallerThanTheTextKeepsTheTextSizeAndIgnoresTheVerticalAlignment)
{
    const Rendered bare = render("Hi");
    // The box is one row high, so the free height is negative and bottom alignment would push the
    // text out through the top. The width fits exactly, which leaves nothing for right alignment
    // to move.
    const Rendered boxed = render("Hi", bare.width, 1, CCImage::kAlignBottomRight);
    ASSERT_TRUE(boxed.ok);
    EXPECT_EQ(bare.width, boxed.width);
    EXPECT_EQ(bare.height, boxed.height);
    EXPECT_EQ(bare.ink, boxed.ink);
}

TEST(TextImage, StrokeAddsItsRoundedUpSizeAsPaddingAndDrawsInTheStrokeColour)
{
    const Rendered bare = render("Hi");
    CCImage* image = new CCImage();
    // The text tint is white and the stroke is green, 2.5 wide. The padding is that width rounded
    // up, 3 pixels in all for each dimension and not 3 on each side.
    ASSERT_TRUE(image->initWithStringShadowStroke("Hi", 0, 0, CCImage::kAlignTopLeft, kPinnedFont, kFontSize, 1, 1,
                                                  1, false, 0, 0, 0, 0, true, 0.0f, 1.0f, 0.0f, 2.5f));
    EXPECT_EQ(bare.width + 3, image->getWidth());
    EXPECT_EQ(bare.height + 3, image->getHeight());
    const InkBox outline = inkBox(*image);
    ASSERT_FALSE(outline.empty);
    EXPECT_LT(outline.left, bare.ink.left) << "the outline runs round the glyphs";
    EXPECT_GT(outline.right, bare.ink.right);
    // White text would leave red and blue behind, so this shows that the glyph bodies as well as
    // the outline take the stroke colour.
    for (int i = 0; i < image->getWidth() * image->getHeight(); ++i)
    {
        const unsigned char* p = image->getData() + i * 4;
        ASSERT_EQ(0, p[0]);
        ASSERT_EQ(p[3], p[1]);
        ASSERT_EQ(0, p[2]);
    }
    image->release();
}

TEST(TextImage, ShadowPaddingAndPlacementFollowTheTruncatedOffset)
{
    const Rendered bare = render("Hi");
    CCImage* image = new CCImage();
    // The offset is cut towards zero before it becomes padding: -2.7 adds 2 columns, where
    // rounding would add 3, and 3.0 adds 3 rows. A positive vertical offset moves the shadow up.
    ASSERT_TRUE(image->initWithStringShadowStroke("Hi", 0, 0, CCImage::kAlignTopLeft, kPinnedFont, kFontSize, 1, 1,
                                                  1, true, -2.7f, 3.0f, 0.5f, 0.0f, false, 0, 0, 0, 0));
    EXPECT_EQ(bare.width + 2, image->getWidth());
    EXPECT_EQ(bare.height + 3, image->getHeight());
    // Shadow to the left and up: the text moves right and down by the padding.
    EXPECT_EQ(bare.ink.shifted(2, 3), inkBox(*image, colouredInk));
    // Counts by alpha, so this box covers shadow and text together, unlike the red-only one above.
    const InkBox all = inkBox(*image);
    EXPECT_LT(all.top, bare.ink.top + 3) << "the shadow shows above the text";
    EXPECT_LT(all.left, bare.ink.left + 2) << "and to its left";
    image->release();
}

TEST(TextImage, ShadowDownAndRightLeavesTheTextAtTheTopLeft)
{
    const Rendered bare = render("Hi");
    CCImage* image = new CCImage();
    // The signs are the reverse of the previous test. The padding still follows the magnitudes, 4
    // columns and 2 rows, but it now lies right of and below the text, which keeps its place.
    ASSERT_TRUE(image->initWithStringShadowStroke("Hi", 0, 0, CCImage::kAlignTopLeft, kPinnedFont, kFontSize, 1, 1,
                                                  1, true, 4.0f, -2.0f, 0.5f, 1.0f, false, 0, 0, 0, 0));
    EXPECT_EQ(bare.width + 4, image->getWidth());
    EXPECT_EQ(bare.height + 2, image->getHeight());
    EXPECT_EQ(bare.ink, inkBox(*image, colouredInk));
    EXPECT_GT(inkBox(*image).right, bare.ink.right);
    image->release();
}

TEST(TextImage, NewlineMeasuresTwoLines)
{
    const Rendered shortLine = render("Hi");
    const Rendered longLine = render("Wide line");
    const Rendered both = render("Hi\nWide line");
    ASSERT_TRUE(both.ok);
    // The widest line sets the bitmap width and the line heights add up.
    EXPECT_EQ(longLine.width, both.width);
    EXPECT_EQ(shortLine.height + longLine.height, both.height);
    // Skipping the rows of the first line leaves the ink of "Hi" alone. Right alignment must move
    // it by the difference in width between the two lines, and it sits one line further down.
    const Rendered wideFirst = render("Wide line\nHi", 0, 0, CCImage::kAlignTopRight, longLine.height);
    EXPECT_EQ(shortLine.ink.shifted(longLine.width - shortLine.width, longLine.height), wideFirst.ink)
        << "each line is aligned on its own";
}

struct WrapCase
{
    std::string name;
    std::string text;
    // The box is as wide as this text measures.
    std::string widthOf;
    int lines;
};

void PrintTo(const WrapCase& c, std::ostream* os)
{
    *os << c.name;
}

class TextImageWrap : public ::testing::TestWithParam<WrapCase>
{
};

TEST_P(TextImageWrap, LinesBreakWithinTheBoxWidth)
{
    const Rendered line = render("Hi");
    // Measuring the box from a sample text keeps the cases free of pixel numbers that would depend
    // on the font.
    const int boxWidth = render(GetParam().widthOf.c_str()).width;
    const Rendered wrapped = render(GetParam().text.c_str(), boxWidth, 0);
    ASSERT_TRUE(wrapped.ok);
    EXPECT_EQ(boxWidth, wrapped.width);
    // The number of lines is inferred from the height, as a box height of 0 lets the bitmap grow.
    // The Chinese cases thus also require their lines to be as high as a line of "Hi".
    EXPECT_EQ(GetParam().lines * line.height, wrapped.height);
}

// Spaces at a break take no room: "one   one" in a box as wide as "one" makes two lines. A word
// too long for the box is split, six W at two a line giving three lines, and five ideographs at
// two a line give three as well. The literal before "abc" is closed on purpose, since a, b and c
// are hex digits and would be read as part of the \xAD escape.
INSTANTIATE_TEST_SUITE_P(
    Breaks, TextImageWrap,
    ::testing::Values(WrapCase{"AtSpaces", "one two three", "three", 3},
                      WrapCase{"SpacesHangPastTheEdge", "one   one", "one", 2},
                      WrapCase{"LongWordByCharacter", "WWWWWW", "WW", 3},
                      WrapCase{"BetweenIdeographs", "\xE4\xB8\xAD\xE6\x96\x87\xE4\xB8\xAD\xE6\x96\x87\xE4\xB8\xAD",
                               "\xE4\xB8\xAD\xE6\x96\x87", 3},
                      WrapCase{"WordAfterIdeograph", "\xE4\xB8\xAD" "abc", "abc", 2}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return info.param.name; });

TEST(TextImage, ChineseTextIsDrawnWithTheFallbackFont)
{
    const Rendered chinese = render("\xE4\xB8\xAD\xE6\x96\x87");
    ASSERT_TRUE(chinese.ok);
    ASSERT_FALSE(chinese.ink.empty);
    // Two ideographs at the full font size would measure 40 pixels; the bound of 36 leaves a tenth
    // of slack for the font's own metrics.
    EXPECT_GE(chinese.width, 2 * kFontSize * 9 / 10) << "two full-width ideographs";
    EXPECT_GT(chinese.ink.bottom - chinese.ink.top, kFontSize / 2);
}

struct FontNameCase
{
    std::string name;
    std::string fontName;
};

void PrintTo(const FontNameCase& c, std::ostream* os)
{
    *os << c.name;
}

class TextImageFontName : public ::testing::TestWithParam<FontNameCase>
{
};

// Every one of these ends in the pinned font, so the bitmaps are the same byte for byte.
TEST_P(TextImageFontName, DrawsLikeThePinnedFont)
{
    CCImage* expected = new CCImage();
    CCImage* actual = new CCImage();
    ASSERT_TRUE(expected->initWithString("Hi", 0, 0, CCImage::kAlignCenter, kPinnedFont, kFontSize));
    ASSERT_TRUE(actual->initWithString("Hi", 0, 0, CCImage::kAlignCenter, GetParam().fontName.c_str(), kFontSize));
    // The sizes must match before the bytes are compared, because std::equal reads as many bytes
    // from the second buffer as the first one holds.
    ASSERT_EQ(expected->getWidth(), actual->getWidth());
    ASSERT_EQ(expected->getHeight(), actual->getHeight());
    EXPECT_TRUE(std::equal(expected->getData(), expected->getData() + expected->getWidth() * expected->getHeight() * 4,
                           actual->getData()));
    expected->release();
    actual->release();
}

INSTANTIATE_TEST_SUITE_P(Names, TextImageFontName,
                         ::testing::Values(FontNameCase{"PathAndExtensionDropped", "fonts/DejaVu Sans.ttf"},
                                           FontNameCase{"FamilyInAnyCase", "dejavu sans"},
                                           FontNameCase{"UnknownFallsBackToTheSystemFont", "Helvetica"},
                                           FontNameCase{"EmptyIsTheSystemFont", ""}),
                         [](const ::testing::TestParamInfo<FontNameCase>& info) { return info.param.name; });

struct FailureCase
{
    std::string name;
    // A plain pointer and not a std::string, so that a case can pass null.
    const char* text;
    int boxWidth;
    int boxHeight;
    int size;
};

void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class TextImageFailure : public ::testing::TestWithParam<FailureCase>
{
};

TEST_P(TextImageFailure, LeavesTheImageAsItWas)
{
    CCImage* image = new CCImage();
    // Gives the image a bitmap to lose; a failed call on a fresh image could not show that the old
    // content survives.
    ASSERT_TRUE(image->initWithString("keep", 0, 0, CCImage::kAlignCenter, kPinnedFont, kFontSize));
    const unsigned short width = image->getWidth();
    const unsigned char* data = image->getData();
    EXPECT_FALSE(image->initWithString(GetParam().text, GetParam().boxWidth, GetParam().boxHeight,
                                       CCImage::kAlignCenter, kPinnedFont, GetParam().size));
    EXPECT_EQ(width, image->getWidth());
    // Compares the address and not the bytes: the old buffer must not have been swapped for
    // another one.
    EXPECT_EQ(data, image->getData());
    image->release();
}

// The width is read back as an unsigned short, which ends at 65535, so 70000 cannot be
// represented. With 5000 x 5000 each side would fit, and it is the product of 25,000,000 pixels
// that is refused.
INSTANTIATE_TEST_SUITE_P(Refusals, TextImageFailure,
                         ::testing::Values(FailureCase{"NullText", nullptr, 0, 0, kFontSize},
                                           FailureCase{"EmptyTextHasNoSize", "", 0, 0, kFontSize},
                                           FailureCase{"ZeroFontSize", "Hi", 0, 0, 0},
                                           FailureCase{"BoxWiderThanAnyImage", "Hi", 70000, 0, kFontSize},
                                           FailureCase{"BoxOfTooManyPixels", "Hi", 5000, 5000, kFontSize}),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

} // namespace
