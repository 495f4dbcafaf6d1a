/*
 * Checks the layout, wrapping and drawing of CCLabelBMFont with a small test font. Each character
 * is a child sprite tagged with its index in the laid-out text, and tests read the sprites'
 * positions and visibility together with the label's content size. The expected numbers follow
 * from the font: A and B advance by 2, the pair A B is kerned by -1, a line is 4 high, and W is 4
 * wide but advances by 3. Changing the text, width, scale, alignment or anchor point lays the
 * label out again and reuses existing sprites.
 */
#include <gtest/gtest.h>

#include <string>

#include "LabelTestKit.h"
#include "LogCapture.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCBMFontConfiguration.h"
#include "label_nodes/CCLabelBMFont.h"
#include "sprite_nodes/CCSprite.h"
#include "textures/CCTexture2D.h"

using namespace engine2d;

namespace {

class LabelBMFontTest : public labelkit::LabelTest
{
protected:
    void SetUp() override
    {
        labelkit::LabelTest::SetUp();
        if (!IsSkipped())
        {
            writeFont();
        }
    }

    CCLabelBMFont* label(const char* text, float width = kCCLabelAutomaticWidth,
                         CCTextAlignment alignment = kCCTextAlignmentLeft)
    {
        CCLabelBMFont* made = CCLabelBMFont::create(text, "font.fnt", width, alignment);
        EXPECT_NE(nullptr, made);
        return made;
    }

    // Line feeds take an index too, even those put in by wrapping: in "A\nB" the B is glyph 2.
    static CCSprite* glyph(CCLabelBMFont* label, int index)
    {
        return static_cast<CCSprite*>(label->getChildByTag(index));
    }

    // Counts visible children only, because sprites a shorter text does not need stay in the
    // label, hidden.
    static unsigned int visibleGlyphs(CCLabelBMFont* label)
    {
        unsigned int visible = 0;
        for (unsigned int i = 0; i < label->getChildren()->count(); ++i)
        {
            visible += static_cast<CCNode*>(label->getChildren()->objectAtIndex(i))->isVisible() ? 1 : 0;
        }
        return visible;
    }

    static void expectSize(CCLabelBMFont* label, float width, float height)
    {
        EXPECT_TRUE(label->getContentSize().equals(CCSize(width, height)))
            << label->getContentSize().width << " x " << label->getContentSize().height;
    }

    static void expectGlyphAt(CCLabelBMFont* label, int index, float x, float y)
    {
        CCSprite* sprite = glyph(label, index);
        ASSERT_NE(nullptr, sprite) << "no glyph " << index;
        EXPECT_TRUE(sprite->isVisible()) << "glyph " << index;
        EXPECT_TRUE(sprite->getPosition().equals(CCPoint(x, y)))
            << "glyph " << index << " at " << sprite->getPosition().x << ", " << sprite->getPosition().y;
    }
};

TEST_F(LabelBMFontTest, GlyphSpritesAreReusedAcrossTexts)
{
    CCLabelBMFont* text = label("AB");
    text->setString("ABAB");
    text->setString("A");

    // Four sprites remain from the longest text, and only the first is shown.
    EXPECT_EQ(4u, text->getChildren()->count());
    EXPECT_EQ(1u, visibleGlyphs(text));
    EXPECT_TRUE(glyph(text, 0)->isVisible());
    EXPECT_STREQ("A", text->getString());
    expectSize(text, 2, 4);
}

TEST_F(LabelBMFontTest, TheEmptyTextHidesEveryGlyphAndKeepsTheSize)
{
    CCLabelBMFont* text = label("AB");
    text->setString("");
    EXPECT_EQ(0u, visibleGlyphs(text));
    // The size is still that of "AB", since an empty text does not reset it.
    expectSize(text, 3, 4);
}

TEST_F(LabelBMFontTest, GlyphsArePlacedFromTheirAdvanceOffsetsAndKerning)
{
    // The pair A B is kerned by -1, also across a line feed; a trailing line feed adds no line.
    CCLabelBMFont* text = label("AB");
    expectGlyphAt(text, 0, 1, 3);
    // B starts at 2 - 1 = 1 and its centre lies 1 further, at 2. The width is 2 - 1 + 2 = 3.
    expectGlyphAt(text, 1, 2, 3);
    expectSize(text, 3, 4);

    text->setString("BB\n");
    expectGlyphAt(text, 1, 3, 3);
    expectSize(text, 4, 4);

    text->setString("A\nB");
    // With two lines the first lies one line height higher, at 3 + 4 = 7.
    expectGlyphAt(text, 0, 1, 7);
    expectGlyphAt(text, 2, 0, 3);
    expectSize(text, 2, 8);
}

TEST_F(LabelBMFontTest, AMissingCharacterIsLoggedAndTakesNoSpace)
{
    // Three glyphs first, so that a sprite with index 1 exists and can be seen to be hidden.
    CCLabelBMFont* text = label("BBB");
    testkit::LogCapture log;
    text->setString("A?B");
    EXPECT_EQ((std::vector<std::string>{"Engine2d: createFontChars : engine2d::CCLabelBMFont: Attempted to use "
                                        "character not defined in this bitmap: 63"}),
              log.lines());
    EXPECT_FALSE(glyph(text, 1)->isVisible());
    // B sits where it does in "AB": the missing character adds no advance, and the kerning with A
    // still applies.
    expectGlyphAt(text, 2, 2, 3);
}

TEST_F(LabelBMFontTest, AGlyphNarrowerInAdvanceThanInWidthWidensTheLabelAtTheEnd)
{
    expectSize(label("W"), 4, 4);
    // Only the last glyph's overhang counts: W alone measures its width of 4, but before an A it
    // takes its advance, 3 + 2 = 5.
    expectSize(label("WA"), 5, 4);
}

TEST_F(LabelBMFontTest, TwoWordsWrapAtTheBlank)
{
    // Unwrapped the text is 10 wide, just over the limit of 9.
    CCLabelBMFont* text = label("AA BB", 9);
    expectSize(text, 4, 8);
    expectGlyphAt(text, 0, 1, 7);
    // The new line's first glyph is kerned against the last glyph of the line before.
    expectGlyphAt(text, 3, 0, 3);
    expectGlyphAt(text, 4, 2, 3);
    // Wrapping changes the laid-out text only; the caller still gets the blank back.
    EXPECT_STREQ("AA BB", text->getString());
}

TEST_F(LabelBMFontTest, ALongWordStaysWholeUnlessBreakingWithoutSpaces)
{
    CCLabelBMFont* text = label("AAAAAA", 4);
    expectSize(text, 12, 4);

    text->setLineBreakWithoutSpace(true);
    // Two glyphs of 2 fit into a width of 4, so six make three lines. The first break takes index
    // 2, which makes glyph 3 the start of the middle line.
    expectSize(text, 4, 12);
    expectGlyphAt(text, 3, 1, 7);
}

TEST_F(LabelBMFontTest, AGlyphWiderThanTheWidthGetsALineOfItsOwn)
{
    CCLabelBMFont* text = label("WW", 3);
    text->setLineBreakWithoutSpace(true);
    // The label is 4 wide despite the limit of 3, since a single glyph cannot be divided.
    expectSize(text, 4, 8);
    expectGlyphAt(text, 0, 2, 7);
    expectGlyphAt(text, 2, 2, 3);
}

TEST_F(LabelBMFontTest, RightAlignmentMovesShorterLinesToTheRightEdge)
{
    CCLabelBMFont* text = label("AA\nA", kCCLabelAutomaticWidth, kCCTextAlignmentRight);
    expectSize(text, 4, 8);
    expectGlyphAt(text, 0, 1, 7);
    expectGlyphAt(text, 1, 3, 7);
    // The second line is 2 narrower than the first, so right alignment shifts it by 2, from 1 to
    // 3; centring below shifts it by half of that.
    expectGlyphAt(text, 3, 3, 3);

    text->setAlignment(kCCTextAlignmentCenter);
    expectGlyphAt(text, 3, 2, 3);
}

TEST_F(LabelBMFontTest, ScalingLaysOutAgainMeasuringAtTheNewScale)
{
    CCLabelBMFont* text = label("AA BB", 12);
    expectSize(text, 10, 4);
    text->setScale(2);
    // At scale 2 the line measures 20 against a limit of 12 and breaks, while the content size
    // stays in unscaled units.
    expectSize(text, 4, 8);
}

TEST_F(LabelBMFontTest, OnlyADifferentAnchorPointLaysOutAgain)
{
    CCLabelBMFont* text = label("AB");
    // A position no layout would give marks the glyph: it survives when the anchor point is set to
    // the value it already has and is overwritten when the anchor point changes.
    glyph(text, 0)->setPosition(CCPoint(10, 10));
    text->setAnchorPoint(CCPoint(0.5f, 0.5f));
    expectGlyphAt(text, 0, 10, 10);
    text->setAnchorPoint(CCPoint(0, 0));
    expectGlyphAt(text, 0, 1, 3);
}

TEST_F(LabelBMFontTest, ColourAndOpacityReachTheGlyphs)
{
    CCLabelBMFont* text = label("AB");
    text->setColor(ccc3(255, 0, 51));
    text->setOpacity(128);
    // The third sprite is made after the colour and opacity were set, so it must take them over
    // from the label.
    text->setString("ABA");
    for (int i = 0; i < 3; ++i)
    {
        const ccColor3B colour = glyph(text, i)->getDisplayedColor();
        EXPECT_EQ(255, colour.r);
        EXPECT_EQ(0, colour.g);
        EXPECT_EQ(51, colour.b);
        EXPECT_EQ(128, glyph(text, i)->getDisplayedOpacity());
    }
}

TEST_F(LabelBMFontTest, ALabelWithoutAFontLaysOutNothingUntilItGetsOne)
{
    CCLabelBMFont* text = CCLabelBMFont::create();
    ASSERT_NE(nullptr, text);
    text->setString("AB");
    // Without a font no sprites are made and the size stays 0; the text has to be set again once
    // the font is there.
    EXPECT_EQ(0u, text->getChildren()->count());
    expectSize(text, 0, 0);

    ASSERT_TRUE(text->initWithString("", "font.fnt"));
    text->setString("AB");
    EXPECT_EQ(2u, visibleGlyphs(text));
    expectSize(text, 3, 4);
}

TEST_F(LabelBMFontTest, AFontFileThatCannotBeLoadedKeepsTheCurrentFont)
{
    CCLabelBMFont* text = label("AB");
    CCBMFontConfiguration* configuration = text->getConfiguration();
    testkit::LogCapture log;
    text->setFntFile("missing.fnt");
    EXPECT_TRUE(log.contains(
        "Engine2d: WARNING. CCLabelBMFont: Impossible to create font. Please check file: 'missing.fnt'"));
    EXPECT_STREQ("font.fnt", text->getFntFile());
    EXPECT_EQ(configuration, text->getConfiguration());
    // A new text shows that the old font still works: A follows B without kerning, at 2 + 1 = 3.
    text->setString("BA");
    expectGlyphAt(text, 1, 3, 3);
}

TEST_F(LabelBMFontTest, AShortLabelDrawsItsGlyphsFromTheFontImage)
{
    CCLabelBMFont* text = label("BA");
    text->getTexture()->setAliasTexParameters();
    // Puts the label's lower left corner at the origin, so that points in the frame match label
    // coordinates.
    text->setAnchorPoint(CCPointZero);
    spritekit::drawFrame(text);

    const testkit::RGBA black = {0, 0, 0, 255};
    // B's image starts at texel (2, 0) and A's at (0, 0). Both are 2 x 2 and fill the upper half
    // of the line, y from 2 to 3, so the point at y = 1 below them stays black.
    EXPECT_EQ(spritekit::patternTexel(2, 0), spritekit::pointColour(gl, 0, 3));
    EXPECT_EQ(spritekit::patternTexel(3, 1), spritekit::pointColour(gl, 1, 2));
    EXPECT_EQ(spritekit::patternTexel(0, 0), spritekit::pointColour(gl, 2, 3));
    EXPECT_EQ(spritekit::patternTexel(1, 1), spritekit::pointColour(gl, 3, 2));
    EXPECT_EQ(black, spritekit::pointColour(gl, 4, 3));
    EXPECT_EQ(black, spritekit::pointColour(gl, 0, 1));
}

} // namespace
