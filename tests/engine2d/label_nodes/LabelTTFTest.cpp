/*
 * Checks text labels on a headless GL surface, mostly against the bitmap the image renderer makes
 * for the same text and settings, so that few sizes are written down as numbers. Whether a label
 * has drawn again is read from its texture pointer: the same pointer means nothing was redrawn,
 * another one means a new drawing. Parameterised suites run one body over the setters, the
 * creation forms and the alignments. The last tests follow the shared label texture cache, whose
 * size tells when a text is really drawn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "AssertCatcher.h"
#include "CCDirector.h"
#include "SpriteTestKit.h"
#include "label_nodes/CCLabelTTF.h"
#include "label_nodes/CCLabelTextureCache.h"
#include "platform/CCImage.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureCache.h"

using namespace engine2d;

namespace {

// The kit's fonts: "Helvetica" is not among them, so it draws in the system font.
const char kFont[] = "Helvetica";
const float kSize = 20.0f;

class LabelTTFTest : public spritekit::GLTest
{
protected:
    static CCSize contentSize(CCLabelTTF* label) { return label->getContentSize(); }

    // The bitmap the renderer makes for these settings, in pixels.
    static CCSize bitmapSize(const char* text, int fontSize, int boxWidth = 0, int boxHeight = 0)
    {
        // The image is released here and only its size is returned; a failed drawing gives a zero
        // size. With the default box of 0 x 0 the bitmap takes the size of the text itself.
        CCImage* image = new CCImage();
        const bool drawn = image->initWithString(text, boxWidth, boxHeight, CCImage::kAlignTopLeft, kFont, fontSize);
        const CCSize size = drawn ? CCSize(image->getWidth(), image->getHeight()) : CCSizeZero;
        image->release();
        return size;
    }
};

// EXPECT_TRUE alone would report just "false", so both sizes are added to the message.
void expectSize(const CCSize& expected, const CCSize& actual)
{
    EXPECT_TRUE(expected.equals(actual)) << "(" << actual.width << ", " << actual.height << ") instead of ("
                                         << expected.width << ", " << expected.height << ")";
}

TEST_F(LabelTTFTest, AnEmptyLabelHasNoSizeUntilItGetsText)
{
    CCLabelTTF* label = CCLabelTTF::create("", kFont, kSize);
    ASSERT_NE(nullptr, label);
    expectSize(CCSizeZero, contentSize(label));
    // Kept only for comparison: the test does not care what an empty label holds, only that the
    // first text replaces it.
    CCTexture2D* initial = label->getTexture();

    label->setString("A");
    EXPECT_NE(initial, label->getTexture());
    expectSize(bitmapSize("A", static_cast<int>(kSize)), contentSize(label));
    EXPECT_STREQ("A", label->getString());
    EXPECT_STREQ(kFont, label->getFontName());
}

TEST_F(LabelTTFTest, SettingTheSameTextAgainDrawsNothing)
{
    CCLabelTTF* label = CCLabelTTF::create("Same", kFont, kSize);
    CCTexture2D* drawn = label->getTexture();
    // The copy has the same characters at another address, so a label that compared pointers would
    // draw again and fail.
    const std::string copy = "Same";
    label->setString(copy.c_str());
    EXPECT_EQ(drawn, label->getTexture());

    // Shows that the pointer check above can tell a redraw from none.
    label->setString("Other");
    EXPECT_NE(drawn, label->getTexture());
}

TEST_F(LabelTTFTest, EmptyingTheTextDrawsAgainAndLeavesNoSize)
{
    CCLabelTTF* label = CCLabelTTF::create("Text", kFont, kSize);
    CCTexture2D* drawn = label->getTexture();
    label->setString("");
    EXPECT_NE(drawn, label->getTexture());
    expectSize(CCSizeZero, contentSize(label));
    EXPECT_STREQ("", label->getString());
}

TEST_F(LabelTTFTest, NullTextIsAnAssertion)
{
    CCLabelTTF* label = CCLabelTTF::create("Text", kFont, kSize);
    // The refused call must come before any change to the label, so the old text is still there
    // afterwards.
    EXPECT_ENGINE_ASSERT(label->setString(nullptr), "Invalid string");
    EXPECT_STREQ("Text", label->getString());
}

// One setter with two calls: sameValue repeats what LabelTTFSetter::label() was created with,
// newValue differs from it. If a value in label() changes, the matching sameValue has to change
// too, or the "unchanged value" check fails.
struct SetterCase
{
    std::string name;
    std::function<void(CCLabelTTF*)> sameValue;
    std::function<void(CCLabelTTF*)> newValue;
};

// GoogleTest finds this by its name and argument type and prints the case name in failures instead
// of the raw bytes of the struct.
void PrintTo(const SetterCase& c, std::ostream* os)
{
    *os << c.name;
}

class LabelTTFSetter : public LabelTTFTest, public ::testing::WithParamInterface<SetterCase>
{
protected:
    CCLabelTTF* label()
    {
        return CCLabelTTF::create("", kFont, kSize, CCSize(80, 40), kCCTextAlignmentLeft,
                                  kCCVerticalTextAlignmentTop);
    }
};

TEST_P(LabelTTFSetter, AnEmptyLabelStoresTheValueWithoutDrawing)
{
    CCLabelTTF* empty = label();
    CCTexture2D* initial = empty->getTexture();
    GetParam().newValue(empty);
    EXPECT_EQ(initial, empty->getTexture());
    expectSize(CCSizeZero, contentSize(empty));
}

TEST_P(LabelTTFSetter, ALabelWithTextDrawsOnlyOnAChange)
{
    CCLabelTTF* shown = label();
    // Asking for the texture on the next line makes the label draw, which gives a pointer to
    // compare with after each setter call.
    shown->setString("Text");
    CCTexture2D* drawn = shown->getTexture();
    GetParam().sameValue(shown);
    EXPECT_EQ(drawn, shown->getTexture()) << "unchanged value";
    GetParam().newValue(shown);
    EXPECT_NE(drawn, shown->getTexture()) << "changed value";
}

// Width and height change separately, each by one (80 to 81, 40 to 41), so a setter that compared
// only one of them would be caught. The font name goes through a temporary string, which again
// rules out comparing pointers. The last function names the tests; GoogleTest accepts only
// letters, digits and underscores there, and the names must be unique.
INSTANTIATE_TEST_SUITE_P(
    Settings, LabelTTFSetter,
    ::testing::Values(
        SetterCase{"HorizontalAlignment", [](CCLabelTTF* l) { l->setHorizontalAlignment(kCCTextAlignmentLeft); },
                   [](CCLabelTTF* l) { l->setHorizontalAlignment(kCCTextAlignmentRight); }},
        SetterCase{"VerticalAlignment", [](CCLabelTTF* l) { l->setVerticalAlignment(kCCVerticalTextAlignmentTop); },
                   [](CCLabelTTF* l) { l->setVerticalAlignment(kCCVerticalTextAlignmentBottom); }},
        SetterCase{"DimensionsWidth", [](CCLabelTTF* l) { l->setDimensions(CCSize(80, 40)); },
                   [](CCLabelTTF* l) { l->setDimensions(CCSize(81, 40)); }},
        SetterCase{"DimensionsHeight", [](CCLabelTTF* l) { l->setDimensions(CCSize(80, 40)); },
                   [](CCLabelTTF* l) { l->setDimensions(CCSize(80, 41)); }},
        SetterCase{"FontSize", [](CCLabelTTF* l) { l->setFontSize(kSize); },
                   [](CCLabelTTF* l) { l->setFontSize(kSize + 1); }},
        SetterCase{"FontName", [](CCLabelTTF* l) { l->setFontName(std::string(kFont).c_str()); },
                   [](CCLabelTTF* l) { l->setFontName("DejaVu Sans"); }}),
    [](const ::testing::TestParamInfo<SetterCase>& info) { return info.param.name; });

TEST_F(LabelTTFTest, SettingsKeptWhileEmptyApplyToTheFirstText)
{
    CCLabelTTF* label = CCLabelTTF::create("", kFont, kSize);
    label->setDimensions(CCSize(100, 40));
    label->setFontSize(30);
    label->setString("A");
    // With a box the size is the box, whatever the text needs. The font size of 30 shows only
    // after the box is set back to zero, when the size follows the text again.
    expectSize(CCSize(100, 40), contentSize(label));
    EXPECT_FLOAT_EQ(30.0f, label->getFontSize());
    label->setDimensions(CCSizeZero);
    expectSize(bitmapSize("A", 30), contentSize(label));
}

TEST_F(LabelTTFTest, AtScaleTwoTheTextIsDrawnInPixelsAndSizedInPoints)
{
    CCDirector::sharedDirector()->setContentScaleFactor(2.0f);
    CCLabelTTF* label = CCLabelTTF::create("Hi", kFont, 12.7f);
    // The size is scaled first and cut to a whole number after: 12.7 x 2 = 25.4 gives 25. Cutting
    // first would give 12 x 2 = 24 and another bitmap.
    const CCSize pixels = bitmapSize("Hi", 25);
    expectSize(pixels, label->getTexture()->getContentSizeInPixels());
    expectSize(CCSize(pixels.width / 2, pixels.height / 2), contentSize(label));

    // The box is given in points, so the renderer gets 100 x 2 by 40 x 2 pixels while the label
    // still reports 100 x 40.
    label->setDimensions(CCSize(100, 40));
    expectSize(CCSize(200, 80), label->getTexture()->getContentSizeInPixels());
    expectSize(CCSize(100, 40), contentSize(label));
    // The factor belongs to the shared director and not to the label, so it is set back for
    // whatever runs next. The size checks above do not end the test when they fail, so this line
    // is still reached.
    CCDirector::sharedDirector()->setContentScaleFactor(1.0f);
}

struct CreationCase
{
    std::string name;
    // A function and not a finished label, because the parameters are built when the tests are
    // registered, before SetUp has prepared the surface.
    std::function<CCLabelTTF*()> make;
    CCTextAlignment horizontal;
    CCVerticalTextAlignment vertical;
    CCSize dimensions;
};

void PrintTo(const CreationCase& c, std::ostream* os)
{
    *os << c.name;
}

class LabelTTFCreation : public LabelTTFTest, public ::testing::WithParamInterface<CreationCase>
{
};

TEST_P(LabelTTFCreation, GivesTheAlignmentsAndBoxOfItsForm)
{
    CCLabelTTF* label = GetParam().make();
    ASSERT_NE(nullptr, label);
    EXPECT_EQ(GetParam().horizontal, label->getHorizontalAlignment());
    EXPECT_EQ(GetParam().vertical, label->getVerticalAlignment());
    expectSize(GetParam().dimensions, label->getDimensions());
}

CCLabelTTF* initialisedWithThreeArguments()
{
    // The init form leaves ownership with the caller; autorelease hands it over, so the test can
    // treat this label like those from create().
    CCLabelTTF* label = new CCLabelTTF();
    label->initWithString("x", kFont, kSize);
    label->autorelease();
    return label;
}

// The same three arguments give different defaults: create() centres the text, while
// initWithString() aligns it left. The two rows keep that difference fixed.
INSTANTIATE_TEST_SUITE_P(
    Forms, LabelTTFCreation,
    ::testing::Values(
        CreationCase{"NoArguments", [] { return CCLabelTTF::create(); }, kCCTextAlignmentLeft,
                     kCCVerticalTextAlignmentTop, CCSizeZero},
        CreationCase{"TextFontSize", [] { return CCLabelTTF::create("x", kFont, kSize); }, kCCTextAlignmentCenter,
                     kCCVerticalTextAlignmentTop, CCSizeZero},
        CreationCase{"InitWithTextFontSize", initialisedWithThreeArguments, kCCTextAlignmentLeft,
                     kCCVerticalTextAlignmentTop, CCSizeZero},
        CreationCase{"WithBoxAndAlignment",
                     [] { return CCLabelTTF::create("x", kFont, kSize, CCSize(50, 20), kCCTextAlignmentRight); },
                     kCCTextAlignmentRight, kCCVerticalTextAlignmentTop, CCSize(50, 20)},
        CreationCase{"WithBothAlignments",
                     [] {
                         return CCLabelTTF::create("x", kFont, kSize, CCSize(50, 20), kCCTextAlignmentRight,
                                                   kCCVerticalTextAlignmentBottom);
                     },
                     kCCTextAlignmentRight, kCCVerticalTextAlignmentBottom, CCSize(50, 20)}),
    [](const ::testing::TestParamInfo<CreationCase>& info) { return info.param.name; });

// Pairs the label's two separate alignments with the single value the renderer takes for both.
struct PlacementCase
{
    std::string name;
    CCTextAlignment horizontal;
    CCVerticalTextAlignment vertical;
    CCImage::ETextAlign rendererAlign;
};

void PrintTo(const PlacementCase& c, std::ostream* os)
{
    *os << c.name;
}

class LabelTTFPlacement : public LabelTTFTest, public ::testing::WithParamInterface<PlacementCase>
{
};

// Rows from the top and columns of the lit pixels of the frame, right and bottom exclusive.
std::vector<int> litBox(testkit::HeadlessGL& gl)
{
    const int side = spritekit::kSurfaceSide;
    // The box starts inside out, so the first lit pixel sets all four sides; a frame with none
    // returns {side, side, -1, -1}.
    std::vector<int> box = {side, side, -1, -1};
    for (int y = 0; y < side; ++y)
    {
        for (int x = 0; x < side; ++x)
        {
            // Any red above zero counts, faint edges included, to match the test for non-zero
            // alpha in inkBox().
            if (gl.pixel(x, y).r == 0)
            {
                continue;
            }
            // The surface counts rows from the bottom and the bitmap from the top, so y = 0
            // becomes row side - 1.
            const int row = side - 1 - y;
            box = {std::min(box[0], x), std::min(box[1], row), std::max(box[2], x + 1), std::max(box[3], row + 1)};
        }
    }
    return box;
}

std::vector<int> inkBox(CCImage* image)
{
    std::vector<int> box = {image->getWidth(), image->getHeight(), -1, -1};
    for (int row = 0; row < image->getHeight(); ++row)
    {
        for (int x = 0; x < image->getWidth(); ++x)
        {
            // Four bytes a pixel with alpha last: in an image 10 wide, the pixel at row 1, x 2 has
            // its alpha at (1 x 10 + 2) x 4 + 3 = 51.
            if (image->getData()[(row * image->getWidth() + x) * 4 + 3] != 0)
            {
                box = {std::min(box[0], x), std::min(box[1], row), std::max(box[2], x + 1),
                       std::max(box[3], row + 1)};
            }
        }
    }
    return box;
}

// The label's bitmap, drawn one texel a pixel, has its ink where the renderer puts it
// for the alignment byte the label's alignments stand for.
TEST_P(LabelTTFPlacement, AlignmentsReachTheRendererAsItsAlignmentByte)
{
    const int side = spritekit::kSurfaceSide;
    CCLabelTTF* label = CCLabelTTF::create("Hi", kFont, 12, CCSize(side, side), GetParam().horizontal,
                                           GetParam().vertical);
    // Puts the label's bottom-left corner at the origin, so that its box covers the surface
    // exactly.
    label->setAnchorPoint(CCPointZero);
    label->setScale(1.0f / spritekit::kPixelsPerPoint);
    spritekit::drawFrame(label);

    CCImage* image = new CCImage();
    ASSERT_TRUE(image->initWithString("Hi", side, side, GetParam().rendererAlign, kFont, 12));
    EXPECT_EQ(inkBox(image), litBox(gl));
    image->release();
}

// The renderer values that name one side only stand for the centre on the other axis: Right goes
// with a vertical centre, Bottom with a horizontal one.
INSTANTIATE_TEST_SUITE_P(
    Alignments, LabelTTFPlacement,
    ::testing::Values(
        PlacementCase{"TopLeft", kCCTextAlignmentLeft, kCCVerticalTextAlignmentTop, CCImage::kAlignTopLeft},
        PlacementCase{"Center", kCCTextAlignmentCenter, kCCVerticalTextAlignmentCenter, CCImage::kAlignCenter},
        PlacementCase{"BottomRight", kCCTextAlignmentRight, kCCVerticalTextAlignmentBottom,
                      CCImage::kAlignBottomRight},
        PlacementCase{"Right", kCCTextAlignmentRight, kCCVerticalTextAlignmentCenter, CCImage::kAlignRight},
        PlacementCase{"Bottom", kCCTextAlignmentCenter, kCCVerticalTextAlignmentBottom, CCImage::kAlignBottom}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

TEST_F(LabelTTFTest, NoArgumentLabelUsesHelveticaTwelve)
{
    CCLabelTTF* label = CCLabelTTF::create();
    // Spelled out instead of kFont, so that changing the constant cannot change what the default
    // is checked against.
    EXPECT_STREQ("Helvetica", label->getFontName());
    EXPECT_FLOAT_EQ(12.0f, label->getFontSize());
    EXPECT_STREQ("", label->getString());
    expectSize(CCSizeZero, contentSize(label));
}

TEST_F(LabelTTFTest, IsReachedThroughTheLabelInterface)
{
    CCLabelTTF* label = CCLabelTTF::create("", kFont, kSize);
    // The call goes through the base type and must reach the label's own setter; the width above
    // zero shows that the text was measured and not just stored.
    CCLabelProtocol* text = label;
    text->setString("Via");
    EXPECT_STREQ("Via", text->getString());
    EXPECT_GT(contentSize(label).width, 0.0f);
}

// A long list builds far more rows than it shows: their texts are sized at once and drawn
// only when they come into view or their texture is asked for.
TEST_F(LabelTTFTest, ALabelIsSizedAtOnceAndDrawsItsTextOnlyWhenShown)
{
    CCLabelTextureCache& cache = CCLabelTextureCache::shared();
    CCLabelTTF* label = CCLabelTTF::create("Never shown yet", kFont, kSize);
    // Taken after the creation: had that already drawn the text, the frame on screen would add
    // nothing and the check for kept + 1 would fail.
    const size_t kept = cache.size();
    expectSize(bitmapSize("Never shown yet", static_cast<int>(kSize)), contentSize(label));

    label->setAnchorPoint(CCPointZero);
    // With the anchor at zero this is the bottom-left corner. One line at size 20 stays far below
    // the bottom edge, so the label is off screen even if it is more than 100 points wide.
    label->setPosition(CCPoint(-100.0f, -100.0f));
    spritekit::drawFrame(label);
    EXPECT_EQ(kept, cache.size()) << "a label outside the screen drew its text";

    label->setPosition(CCPointZero);
    spritekit::drawFrame(label);
    EXPECT_EQ(kept + 1, cache.size());
    expectSize(bitmapSize("Never shown yet", static_cast<int>(kSize)), label->getTexture()->getContentSize());
}

TEST_F(LabelTTFTest, LabelsOfOneTextAndLookShareOneTexture)
{
    CCLabelTTF* first = CCLabelTTF::create("Shared", kFont, kSize);
    CCLabelTTF* second = CCLabelTTF::create("Shared", kFont, kSize);
    // Only the font size differs, which is enough to need a texture of its own.
    CCLabelTTF* larger = CCLabelTTF::create("Shared", kFont, kSize + 2.0f);
    EXPECT_EQ(first->getTexture(), second->getTexture());
    EXPECT_NE(first->getTexture(), larger->getTexture());
    second->setColor(ccc3(255, 0, 0));
    EXPECT_EQ(first->getTexture(), second->getTexture()) << "the tint is the sprite's, not the texture's";
}

// A new text brings the drawn text's blending, as its texture would have on arrival; a
// blending set after that stays when the text is drawn late.
TEST_F(LabelTTFTest, ABlendingSetBeforeTheTextIsDrawnStays)
{
    const ccBlendFunc additive = {GL_SRC_ALPHA, GL_ONE};
    CCLabelTTF* label = CCLabelTTF::create("Blend", kFont, kSize);
    label->setBlendFunc(additive);
    // Replaces the additive blending at once, before anything is drawn, with the pair for colours
    // already multiplied by their alpha.
    label->setString("Blended later");
    EXPECT_EQ(static_cast<GLenum>(GL_ONE), label->getBlendFunc().src);
    EXPECT_EQ(static_cast<GLenum>(GL_ONE_MINUS_SRC_ALPHA), label->getBlendFunc().dst);

    label->setBlendFunc(additive);
    // Asking for the texture forces the late drawing, which must not put the default blending back
    // over the one just set.
    ASSERT_NE(nullptr, label->getTexture());
    EXPECT_EQ(additive.src, label->getBlendFunc().src);
    EXPECT_EQ(additive.dst, label->getBlendFunc().dst);
    EXPECT_TRUE(label->isOpacityModifyRGB());
}

TEST_F(LabelTTFTest, TheTexturePurgeLetsGoOfEveryDrawnText)
{
    CCLabelTTF* label = CCLabelTTF::create("Purged", kFont, kSize);
    CCTexture2D* held = label->getTexture();
    // Without a drawn text in the cache, the zero after the purge would prove nothing.
    ASSERT_GT(CCLabelTextureCache::shared().size(), 0u);
    CCTextureCache::purgeSharedTextureCache();
    EXPECT_EQ(0u, CCLabelTextureCache::shared().size());
    EXPECT_EQ(held, label->getTexture()) << "a label keeps the texture it shows";
    // The first label still holds its texture, so that address cannot be reused; a different
    // pointer means that the text was drawn afresh.
    CCLabelTTF* again = CCLabelTTF::create("Purged", kFont, kSize);
    EXPECT_NE(held, again->getTexture());
}

} // namespace
