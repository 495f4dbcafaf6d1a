/*
 * Checks CCLabelAtlas, which draws text from an image cut into equal cells, and the CCAtlasNode
 * behaviour for colour, blending and failed loads. Most labels use an 8 x 8 pattern image with 2 x
 * 2 cells starting at '0', so texture coordinates move in steps of a quarter. Tests read the quads
 * of the texture atlas, the content size and the log, and one draws a frame and compares pixels.
 * Other labels come from property list descriptions or from blank textures made in memory.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AssertCatcher.h"
#include "CCDirector.h"
#include "LabelTestKit.h"
#include "LogCapture.h"
#include "base_nodes/CCAtlasNode.h"
#include "label_nodes/CCLabelAtlas.h"
#include "platform/CCGLDispatch.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureAtlas.h"

using namespace engine2d;

namespace {

const char* const kCharMap = "digits.png";

// Builds the property list that a label can be created from; the version and cell sizes are
// parameters so that tests can pass values the label refuses or cannot use.
std::string description(int version, const char* image, int itemWidth, int itemHeight, int firstChar)
{
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>")
        + "<key>version</key><integer>" + std::to_string(version) + "</integer>"
        + "<key>textureFilename</key><string>" + image + "</string>"
        + "<key>itemWidth</key><integer>" + std::to_string(itemWidth) + "</integer>"
        + "<key>itemHeight</key><integer>" + std::to_string(itemHeight) + "</integer>"
        + "<key>firstChar</key><integer>" + std::to_string(firstChar) + "</integer>"
        + "</dict></plist>\n";
}

// A blank texture of the given size, without premultiplied alpha.
CCTexture2D* blankTexture(unsigned int width, unsigned int height)
{
    // Four bytes per pixel, so an 8 x 8 texture takes 256 bytes.
    std::vector<unsigned char> pixels(width * height * 4, 0);
    CCTexture2D* texture = new CCTexture2D();
    texture->initWithData(pixels.data(), kCCTexture2DPixelFormat_RGBA8888, width, height, CCSize(width, height));
    // The caller gets no reference of its own; the texture lasts until the pool is drained unless
    // something retains it.
    texture->autorelease();
    return texture;
}

class LabelAtlasTest : public labelkit::LabelTest
{
protected:
    void SetUp() override
    {
        labelkit::LabelTest::SetUp();
        // The base SetUp may skip the test, and then the image is not written.
        if (!IsSkipped())
        {
            writePattern(kCharMap);
        }
    }

    // The 8 x 8 pattern cut into 2 x 2 cells (four to a row), the first showing '0'.
    CCLabelAtlas* digits(const char* text)
    {
        CCLabelAtlas* label = CCLabelAtlas::create(text, kCharMap, 2, 2, '0');
        EXPECT_NE(nullptr, label);
        return label;
    }

    // Compares two opposite corners, which fix the cell's rectangle. Coordinates are fractions of
    // the texture, with v growing downwards from the top row.
    static void expectCell(CCLabelAtlas* label, unsigned int index, float left, float top, float right, float bottom)
    {
        const ccV3F_C4B_T2F_Quad& quad = label->getTextureAtlas()->getQuads()[index];
        EXPECT_FLOAT_EQ(left, quad.tl.texCoords.u) << "quad " << index;
        EXPECT_FLOAT_EQ(top, quad.tl.texCoords.v) << "quad " << index;
        EXPECT_FLOAT_EQ(right, quad.br.texCoords.u) << "quad " << index;
        EXPECT_FLOAT_EQ(bottom, quad.br.texCoords.v) << "quad " << index;
    }
};

TEST_F(LabelAtlasTest, EachCharacterShowsItsCellCountedFromTheStartCharacter)
{
    // '5' is the second cell of the second row; '/', one below the start, wraps to cell 255.
    CCLabelAtlas* label = digits("05/");
    expectCell(label, 0, 0, 0, 0.25f, 0.25f);
    expectCell(label, 1, 0.25f, 0.25f, 0.5f, 0.5f);
    // Cell 255 with four to a row is column 3 of row 63, so u starts at 3 * 0.25 = 0.75 and v at
    // 63 * 0.25 = 15.75, far below the image.
    expectCell(label, 2, 0.75f, 15.75f, 1.0f, 16.0f);

    const ccV3F_C4B_T2F_Quad& second = label->getTextureAtlas()->getQuads()[1];
    // Positions follow the place in the text, not the cell: the second character spans x from 2 to
    // 4, and y starts at 0 at the bottom.
    EXPECT_FLOAT_EQ(2, second.bl.vertices.x);
    EXPECT_FLOAT_EQ(0, second.bl.vertices.y);
    EXPECT_FLOAT_EQ(4, second.tr.vertices.x);
    EXPECT_FLOAT_EQ(2, second.tr.vertices.y);
    EXPECT_EQ(255, second.tl.colors.r);
    EXPECT_EQ(255, second.tl.colors.a);
    EXPECT_TRUE(label->getContentSize().equals(CCSize(6, 2)));
    EXPECT_EQ(3u, label->getQuadsToDraw());
}

TEST_F(LabelAtlasTest, ItemsPerRowFollowTheTextureWidth)
{
    // 256 / 12 cells to a row: the 22nd cell starts the second row.
    CCLabelAtlas* label = new CCLabelAtlas();
    ASSERT_TRUE(label->initWithString("BC", blankTexture(256, 32), 12, 32, '.'));
    // 'B' is 20 above '.', so it takes column 20, from pixel 240 to 252. 'C' is 21 above and, with
    // 21 whole cells to a row, starts row 1, where v runs from 1 to 2 because one cell is as high
    // as the texture.
    expectCell(label, 0, 240.0f / 256, 0, 252.0f / 256, 1);
    expectCell(label, 1, 0, 1, 12.0f / 256, 2);
    label->release();
}

TEST_F(LabelAtlasTest, TheAtlasGrowsForLongerTextsAndNeverShrinks)
{
    CCLabelAtlas* label = digits("01234");
    label->setString("01");
    // The atlas keeps its five quads while only two are drawn; the seven characters below then
    // need more and raise both the total and the capacity.
    EXPECT_EQ(5u, label->getTextureAtlas()->getTotalQuads());
    EXPECT_EQ(2u, label->getQuadsToDraw());
    label->setString("0123456");
    EXPECT_EQ(7u, label->getTextureAtlas()->getTotalQuads());
    EXPECT_EQ(7u, label->getTextureAtlas()->getCapacity());
    EXPECT_STREQ("0123456", label->getString());
}

TEST_F(LabelAtlasTest, AnEmptyTextDrawsNothing)
{
    CCLabelAtlas* label = digits("");
    EXPECT_EQ(0u, label->getQuadsToDraw());
    // The width is 0, but the height stays that of one cell.
    EXPECT_TRUE(label->getContentSize().equals(CCSize(0, 2)));
}

TEST_F(LabelAtlasTest, ADescriptionFileNamesTheImageBesideItInPixels)
{
    writePattern("fonts/map.png");
    writeResource("fonts/map.plist", description(1, "map.png", 24, 32, '0'));
    // Must come before the label is made: the cell of 24 x 32 pixels then measures 12 x 16 points.
    CCDirector::sharedDirector()->setContentScaleFactor(2);
    CCLabelAtlas* label = CCLabelAtlas::create("0", "fonts/map.plist");
    ASSERT_NE(nullptr, label);
    EXPECT_TRUE(label->getContentSize().equals(CCSize(12, 16)));
    EXPECT_STREQ("0", label->getString());
}

TEST_F(LabelAtlasTest, LabelsWhoseFilesCannotBeLoadedAreNotMade)
{
    writeResource("noimage.plist", description(1, "absent.png", 2, 2, '0'));
    testkit::LogCapture log;
    // Three ways to fail: no description, a description naming an absent image, and an absent
    // image given directly.
    EXPECT_EQ(nullptr, CCLabelAtlas::create("0", "absent.plist"));
    EXPECT_EQ(nullptr, CCLabelAtlas::create("0", "noimage.plist"));
    EXPECT_EQ(nullptr, CCLabelAtlas::create("0", "absent.png", 2, 2, '0'));
    EXPECT_TRUE(log.contains("Engine2d: Could not initialize CCAtlasNode. Invalid Texture."));
}

TEST_F(LabelAtlasTest, DescriptionsWithoutUsableCellWidthsMakeEmptyCells)
{
    // A char map narrower than a cell has no rows to count cells along.
    for (int itemWidth : {0, -24})
    {
        writeResource("flat.plist", description(1, kCharMap, itemWidth, 2, '0'));
        CCLabelAtlas* label = CCLabelAtlas::create("01", "flat.plist");
        ASSERT_NE(nullptr, label) << itemWidth;
        // Even two characters of width -24 give 0 rather than -48, and the height still comes from
        // the description.
        EXPECT_TRUE(label->getContentSize().equals(CCSize(0, 2))) << itemWidth;
    }
}

TEST_F(LabelAtlasTest, ADescriptionOfAnotherVersionIsRefused)
{
    writeResource("v2.plist", description(2, kCharMap, 2, 2, '0'));
    testkit::LogCapture log;
    EXPECT_EQ(nullptr, CCLabelAtlas::create("0", "v2.plist"));
    EXPECT_TRUE(log.contains("Engine2d: Assert failed: Unsupported version. Upgrade engine2d version"));
}

TEST_F(LabelAtlasTest, TheLabelDrawsItsCellsInOneCall)
{
    CCLabelAtlas* label = digits("05");
    // Nearest filtering, so that each pixel shows exactly one texel and can be compared without
    // blending.
    label->getTexture()->setAliasTexParameters();
    // The draw counter is global, so only its increase over this frame counts.
    const unsigned int drawsBefore = g_uNumberOfDraws;
    spritekit::drawFrame(label);
    EXPECT_EQ(drawsBefore + 1, g_uNumberOfDraws);

    // The top row of the label is y = 1. '0' shows texels 0 to 1 in both directions and '5', in
    // column 1 of row 1, shows texels 2 to 3, so the points below run through the corners of both
    // cells; x = 4 lies past the text and stays background.
    EXPECT_EQ(spritekit::patternTexel(0, 0), spritekit::pointColour(gl, 0, 1));
    EXPECT_EQ(spritekit::patternTexel(1, 1), spritekit::pointColour(gl, 1, 0));
    EXPECT_EQ(spritekit::patternTexel(2, 2), spritekit::pointColour(gl, 2, 1));
    EXPECT_EQ(spritekit::patternTexel(3, 3), spritekit::pointColour(gl, 3, 0));
    EXPECT_EQ((testkit::RGBA{0, 0, 0, 255}), spritekit::pointColour(gl, 4, 0));
}

class AtlasNodeTest : public labelkit::LabelTest
{
};

TEST_F(AtlasNodeTest, OpacityScalesTheColourOfPremultipliedTextures)
{
    writePattern(kCharMap);
    CCAtlasNode* node = CCAtlasNode::create(kCharMap, 2, 2, 1);
    ASSERT_NE(nullptr, node);
    ASSERT_TRUE(node->isOpacityModifyRGB());
    node->setOpacity(128);
    node->setColor(ccc3(255, 255, 255));
    // Opacity is multiplied into the displayed colour, 255 * 128 / 255 = 128, while getColor still
    // gives the colour as set. The source factor is GL_ONE because the colour already carries the
    // alpha.
    EXPECT_EQ(128, node->getDisplayedColor().r);
    EXPECT_EQ(128, node->getDisplayedColor().b);
    EXPECT_EQ(255, node->getColor().r);
    EXPECT_EQ(static_cast<GLenum>(GL_ONE), node->getBlendFunc().src);
}

TEST_F(AtlasNodeTest, StraightAlphaTexturesBlendBySourceAlphaAndKeepTheColour)
{
    CCAtlasNode* node = new CCAtlasNode();
    ASSERT_TRUE(node->initWithTexture(blankTexture(8, 8), 2, 2, 1));
    EXPECT_EQ(static_cast<GLenum>(GL_SRC_ALPHA), node->getBlendFunc().src);
    EXPECT_EQ(static_cast<GLenum>(GL_ONE_MINUS_SRC_ALPHA), node->getBlendFunc().dst);
    node->setOpacity(128);
    node->setColor(ccc3(200, 100, 50));
    // Here the blend function applies the alpha, so opacity 128 must leave 200 as it is.
    EXPECT_EQ(200, node->getDisplayedColor().r);
    EXPECT_EQ(200, node->getColor().r);
    node->release();
}

TEST_F(AtlasNodeTest, AMissingTileFileMakesNoNode)
{
    testkit::LogCapture log;
    EXPECT_EQ(nullptr, CCAtlasNode::create("absent.png", 2, 2, 1));
    EXPECT_TRUE(log.contains("Engine2d: Could not initialize CCAtlasNode. Invalid Texture."));
}

TEST_F(AtlasNodeTest, TheBaseNodeHasNoCellsToFill)
{
    writePattern(kCharMap);
    CCAtlasNode* node = CCAtlasNode::create(kCharMap, 2, 2, 1);
    ASSERT_NE(nullptr, node);
    // The base version only asserts; a subclass has to override it to fill the quads.
    EXPECT_ENGINE_ASSERT(node->updateAtlasValues(), "CCAtlasNode:Abstract updateAtlasValue not overridden");
}

} // namespace
