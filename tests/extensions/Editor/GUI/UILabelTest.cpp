/*
 * Covers three label widgets: one drawing text with a system font, one using a bitmap font file
 * and one cutting characters from an image of cells. The tests check that size and scale follow
 * the text, that settings reach the underlying renderer, and that labels without a font or
 * character map can still be drawn. For the cell label a small two-colour map is generated, so
 * pixels read back tell which cell was drawn.
 */
#include <gtest/gtest.h>

#include <string>

#include "Editor/GUI/UICCLabelAtlas.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UILabelAtlas.h"
#include "Editor/GUI/UILabelBMFont.h"
#include "ImageFixtures.h"
#include "WidgetTestKit.h"
#include "label_nodes/CCLabelBMFont.h"
#include "label_nodes/CCLabelTTF.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

class UILabelTest : public widgetkit::WidgetScreenTest
{
protected:
    // A char map of two 10 x 10 cells: red, then green.
    std::string twoCellMap()
    {
        imagefixtures::PngFile png;
        png.width = 20;
        png.height = 10;
        for (int y = 0; y < 10; ++y)
        {
            for (int x = 0; x < 20; ++x)
            {
                // Green is the complement of red, so each cell has exactly one of the two channels
                // at full strength.
                const unsigned char red = x < 10 ? 255 : 0;
                png.samples.insert(png.samples.end(), {red, static_cast<unsigned char>(255 - red), 0, 255});
            }
        }
        const std::string path = dir.pathOf("digits.png");
        imagefixtures::writeFile(path, png.bytes());
        return path;
    }
};

TEST_F(UILabelTest, TheWidgetFollowsItsTextOrStretchesIt)
{
    UILabel* label = UILabel::create();
    label->setFontName("DejaVu Sans");
    label->setFontSize(20);
    label->setText("Hello");
    // Measured rather than written as numbers, since the extent depends on the installed font. The
    // checks below are relative to it.
    const CCSize text = label->getContentSize();
    ASSERT_GT(text.width, 0);
    EXPECT_FLOAT_EQ(text.width, label->getSize().width);
    // Null text is ignored and the old text stays.
    label->setText(nullptr);
    EXPECT_STREQ("Hello", label->getStringValue());
    label->setFontName(nullptr);

    label->ignoreContentAdaptWithSize(false);
    // Twice the measured size must give scale 2, whatever the font.
    label->setSize(CCSize(text.width * 2, text.height * 2));
    EXPECT_FLOAT_EQ(2, label->getVirtualRenderer()->getScaleX());
    EXPECT_FLOAT_EQ(2, label->getVirtualRenderer()->getScaleY());

    // Empty text leaves nothing to stretch, so the scale falls back to 1 instead of staying at 2.
    label->setText("");
    EXPECT_FLOAT_EQ(1, label->getVirtualRenderer()->getScaleX());
    label->ignoreContentAdaptWithSize(true);
    EXPECT_FLOAT_EQ(label->getContentSize().width, label->getSize().width);
    EXPECT_EQ("Label", label->getDescription());
}

TEST_F(UILabelTest, TextSettersReachTheTextLabel)
{
    UILabel* label = UILabel::create();
    label->setText("x");
    label->setTextAreaSize(CCSize(100, 40));
    label->setTextHorizontalAlignment(kCCTextAlignmentRight);
    label->setTextVerticalAlignment(kCCVerticalTextAlignmentBottom);
    // The cast is unchecked and relies on this widget drawing through a CCLabelTTF.
    CCLabelTTF* text = static_cast<CCLabelTTF*>(label->getVirtualRenderer());
    EXPECT_FLOAT_EQ(100, text->getDimensions().width);
    EXPECT_EQ(kCCTextAlignmentRight, text->getHorizontalAlignment());
    EXPECT_EQ(kCCVerticalTextAlignmentBottom, text->getVerticalAlignment());
    // The text area, not the single letter, gives the widget its width.
    EXPECT_FLOAT_EQ(100, label->getSize().width);
}

TEST_F(UILabelTest, ATouchScaledLabelGrowsWhilePressed)
{
    UILabel* label = UILabel::create();
    label->setText("Press");
    label->setPosition(CCPoint(160, 240));
    label->setTouchEnabled(true);
    label->setTouchScaleChangeEnabled(true);
    layer->addWidget(label);
    down(160, 240);
    // The scale changes with the touch itself; no frame has to pass.
    EXPECT_FLOAT_EQ(1.5f, label->getScale());
    up(160, 240);
    EXPECT_FLOAT_EQ(1, label->getScale());
}

TEST_F(UILabelTest, ABitmapFontLabelIgnoresTextUntilItHasAFont)
{
    UILabelBMFont* label = UILabelBMFont::create();
    CCLabelBMFont* renderer = label->getLabelBMFontRenderer();
    // Without a font the text is dropped, not kept for later. Neither an empty file name nor a
    // missing file counts as a font, so the text set after them is dropped as well.
    label->setText("ignored");
    label->setFntFile("");
    label->setFntFile("no-such-font.fnt");
    label->setText("still ignored");
    // The failed loads must leave the same renderer in place.
    EXPECT_EQ(renderer, label->getLabelBMFontRenderer());
    EXPECT_STREQ("", label->getStringValue());
    layer->addWidget(label);
    frame();
    EXPECT_EQ("LabelBMFont", label->getDescription());
}

TEST_F(UILabelTest, ALabelAtlasDrawsNothingBeforeItHasACharMap)
{
    UILabelAtlas* label = UILabelAtlas::create();
    // The renderer exists from the start and has text but no cells to draw it with; the frame
    // below must cope with that.
    label->setStringValue("12");
    EXPECT_FALSE(label->getLabelAtlasRenderer()->hasCharMap());
    label->setPosition(CCPoint(160, 240));
    layer->addWidget(label);
    frame();
    EXPECT_EQ("LabelAtlase", label->getDescription());
}

TEST_F(UILabelTest, TheStartCharacterNamesTheFirstCellOfTheMap)
{
    UILabelAtlas* label = UILabelAtlas::create();
    // With "0" as the start character, '0' is the red first cell and '1' the green second one, so
    // "10" is drawn green, then red.
    label->setProperty("10", twoCellMap().c_str(), 10, 10, "0");
    // Puts the lower left corner at (100, 100): the first character covers x 100 to 110, the
    // second 110 to 120. The pixels read below are their centres.
    label->setAnchorPoint(CCPoint(0, 0));
    label->setPosition(CCPoint(100, 100));
    layer->addWidget(label);
    EXPECT_FLOAT_EQ(20, label->getSize().width);
    EXPECT_FLOAT_EQ(10, label->getSize().height);
    seenFrame();
    const testkit::RGBA one = gl.pixel(105, 105);
    const testkit::RGBA zero = gl.pixel(115, 105);
    EXPECT_EQ(0, one.r);
    EXPECT_EQ(255, one.g);
    EXPECT_EQ(255, zero.r);
    EXPECT_EQ(0, zero.g);

    label->setStringValue("000");
    EXPECT_STREQ("000", label->getStringValue());
    // Three characters of 10 points each; the size follows the new text at once.
    EXPECT_FLOAT_EQ(30, label->getSize().width);
    label->setOpacity(100);
    EXPECT_EQ(100, label->getLabelAtlasRenderer()->getOpacity());
}

} // namespace
