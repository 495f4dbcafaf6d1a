// Screen-edge moves for screens taller than the design height, and the text outline.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "CCDirector.h"
#include "Common/GameFont.h"
#include "Common/ViewHelper.h"
#include "Editor/GUI/Layout.h"
#include "Editor/GUI/UILabel.h"
#include "SceneShellFixture.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCLayerColor.h"
#include "platform/linux/CCEGLView.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// Uses a screen 1136 high where the design height is 960. The extra 176 points are what a node
// attached to the top moves by; one attached to the centre moves by half, 88.
class ScreenEdge : public SceneShellFixture
{
protected:
    void SetUp() override
    {
        SceneShellFixture::SetUp();
        if (view)
        {
            view->setDesignResolutionSize(640, 1136, kResolutionExactFit);
        }
    }
};

TEST_F(ScreenEdge, NodeFollowsTheTopOrTheCentre)
{
    CCNode* top = CCNode::create();
    CCNode* centre = CCNode::create();
    CCNode* other = CCNode::create();
    for (CCNode* node : {top, centre, other})
    {
        node->setPosition(CCPoint(10.0f, 100.0f));
    }
    ViewHelper::attachTo(top, ViewHelper::kAttachTop);
    ViewHelper::attachTo(centre, ViewHelper::kAttachCentre);
    // A value that is neither of the two constants leaves the node where it was.
    ViewHelper::attachTo(other, 2);
    // A null node is ignored. The cast picks the node overload, since attachTo takes widgets as
    // well.
    ViewHelper::attachTo(static_cast<CCNode*>(nullptr), ViewHelper::kAttachTop);
    // 100 + 176 for the top and 100 + 88 for the centre; x is left alone.
    EXPECT_FLOAT_EQ(276.0f, top->getPositionY());
    EXPECT_FLOAT_EQ(188.0f, centre->getPositionY());
    EXPECT_FLOAT_EQ(100.0f, other->getPositionY());
    EXPECT_FLOAT_EQ(10.0f, top->getPositionX());
}

TEST_F(ScreenEdge, WidgetFollowsTheTopOrTheCentre)
{
    UIWidget* top = UIWidget::create();
    UIWidget* centre = UIWidget::create();
    top->setPosition(CCPoint(5.0f, 50.0f));
    centre->setPosition(CCPoint(5.0f, 50.0f));
    ViewHelper::attachTo(top, ViewHelper::kAttachTop);
    ViewHelper::attachTo(centre, ViewHelper::kAttachCentre);
    ViewHelper::attachTo(static_cast<UIWidget*>(nullptr), ViewHelper::kAttachTop);
    // The same shifts as for nodes: 50 + 176 and 50 + 88.
    expectPoint(CCPoint(5.0f, 226.0f), top->getPosition());
    expectPoint(CCPoint(5.0f, 138.0f), centre->getPosition());
}

TEST_F(ScreenEdge, ResetSizeStretchesAndKeepsTheTop)
{
    Layout* panel = Layout::create();
    panel->setSize(CCSize(640.0f, 960.0f));
    panel->setPosition(CCPoint(0.0f, 0.0f));
    ViewHelper::resetSize(panel);
    ViewHelper::resetSize(nullptr);
    EXPECT_FLOAT_EQ(1136.0f, panel->getSize().height);
    EXPECT_FLOAT_EQ(640.0f, panel->getSize().width);
    // The panel grows downwards. Its height goes from 960 to 1136 while its y drops from 0 to
    // -176, so the top edge stays at 960.
    EXPECT_FLOAT_EQ(960.0f, panel->getPosition().y + panel->getSize().height);
}

TEST_F(ScreenEdge, ExactFitScreenMovesNothing)
{
    // Replaces the tall size from SetUp with the design height itself; no extra height is left, so
    // the shift is zero.
    view->setDesignResolutionSize(640, 960, kResolutionExactFit);
    CCNode* node = CCNode::create();
    node->setPositionY(40.0f);
    ViewHelper::attachTo(node, ViewHelper::kAttachTop);
    EXPECT_FLOAT_EQ(40.0f, node->getPositionY());
}

// Looks for the outline in two ways: in the pixels of a drawn frame, and as a child node added to
// the text.
class TextOutline : public SceneShellFixture
{
protected:
    void SetUp() override
    {
        SceneShellFixture::SetUp();
        if (view)
        {
            // One pixel a point, so the rim can be found pixel by pixel.
            view->setDesignResolutionSize(kWidth, kHeight, kResolutionExactFit);
        }
    }

    CCLabelTTF* label(const char* text) { return CCLabelTTF::create(text, GameFont::kHeading, 48.0f); }

    // The darkest red along the row through the middle of a white text on grey.
    int darkestAcrossText(bool outlined)
    {
        // White text on mid grey can only brighten the row, so a red value well below 128 has to
        // come from the outline.
        scene->addChild(CCLayerColor::create(ccColor4B{128, 128, 128, 255}));
        CCLabelTTF* text = label("HH");
        text->setPosition(CCPoint(kWidth / 2, kHeight / 2));
        // Outlined once it is in the tree, as screens do: it must stay above the background.
        scene->addChild(text);
        if (outlined)
        {
            ViewHelper::addTextBorder(text);
        }
        // The pixels are read from the surface, so a frame has to be drawn first.
        seenFrame();
        // The top row of the bitmap comes first; the middle row is the same either way.
        const std::vector<unsigned char> pixels = gl.surface().readPixels();
        // Each pixel takes four bytes with red first. The offset skips kHeight / 2 full rows, and
        // x * 4 then steps along the row.
        const size_t row = static_cast<size_t>(kHeight / 2) * kWidth * 4;
        int darkest = 255;
        for (int x = 0; x < kWidth; ++x)
        {
            // The type is spelled out because the pixel is an unsigned char and the running value
            // an int, which std::min can't deduce together.
            darkest = std::min<int>(darkest, pixels[row + static_cast<size_t>(x) * 4]);
        }
        return darkest;
    }
};

TEST_F(TextOutline, DrawsADarkRimAroundTheText)
{
    // The limits of this test and the next, 90 and 120, lie apart on the dark side of the grey
    // 128, so slight shading differences don't decide either one.
    EXPECT_LT(darkestAcrossText(true), 90);
}

TEST_F(TextOutline, PlainTextHasNoDarkRim)
{
    EXPECT_GE(darkestAcrossText(false), 120);
}

// The outline is a child of the label. Adding it again must not stack a second one, so the count
// stays at 1.
TEST_F(TextOutline, SecondOutlineReplacesTheFirst)
{
    CCLabelTTF* text = label("twice");
    ViewHelper::addTextBorder(text);
    ViewHelper::addTextBorder(text);
    EXPECT_EQ(1u, text->getChildrenCount());
}

// With no text there is nothing to outline, and a node that is no label is left without a child.
// Neither call may fail.
TEST_F(TextOutline, EmptyTextAndOtherNodesGetNone)
{
    CCLabelTTF* empty = label("");
    ViewHelper::addTextBorder(empty);
    EXPECT_EQ(0u, empty->getChildrenCount());
    CCNode* plain = CCNode::create();
    ViewHelper::addTextBorder(plain);
    EXPECT_EQ(0u, plain->getChildrenCount());
}

TEST_F(TextOutline, UiLabelIsOutlinedThroughItsRenderer)
{
    UILabel* text = UILabel::create();
    text->setText("label");
    ViewHelper::addTextBorder(text);
    // The outline hangs on the label node that the widget draws with, so the widget's own children
    // would not show it.
    EXPECT_EQ(1u, text->getVirtualRenderer()->getChildrenCount());
}

} // namespace
