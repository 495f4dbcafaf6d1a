/*
 * Checks how a layout paints its background, clips its children and places them, reading the
 * results from renderers, child positions or drawn pixels. A test builds a layout on the widget
 * screen and changes its settings; where pixels matter it draws a frame before sampling them,
 * because setters alone put nothing on the surface. The placement tests give children their layout
 * parameters first, then choose the layout type and set the size, and compare centre positions
 * without drawing. The relative cases run one test body over a table of alignments and expected
 * points. Coordinates start at the bottom left, with y pointing up.
 */
#include <gtest/gtest.h>

#include <string>

#include "Editor/GUI/Layout.h"
#include "Editor/GUI/LinearLayoutParameter.h"
#include "Editor/GUI/RelativeLayoutParameter.h"
#include "Editor/GUI/UIWidget.h"
#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "WidgetTestKit.h"
#include "layers_scenes_transitions_nodes/CCLayerColor.h"
#include "layers_scenes_transitions_nodes/CCLayerGradient.h"
#include "sprite_nodes/CCSprite.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

class LayoutTest : public widgetkit::WidgetScreenTest
{
protected:
    // Adds the layout to the inherited screen layer, so the next frame draws it. The position is
    // the layout's bottom left corner: a panel at (100, 100) of size 100 x 50 covers x 100 to 200
    // and y 100 to 150, which is what the pixel probes rely on.
    Layout* panel(float x, float y, float width, float height)
    {
        Layout* layout = Layout::create();
        layout->setSize(CCSize(width, height));
        layout->setPosition(CCPoint(x, y));
        layer->addWidget(layout);
        return layout;
    }

    // Makes a bare widget with a fixed size for the placement sums. Following the content is
    // switched off first, so that the given width and height are the ones in force.
    static UIWidget* sized(float width, float height)
    {
        UIWidget* widget = UIWidget::create();
        widget->ignoreContentAdaptWithSize(false);
        widget->setSize(CCSize(width, height));
        return widget;
    }

    // Margins are given in the order left, top, right, bottom. A widget that gets no parameter is
    // one a linear layout passes over.
    static void linear(UIWidget* widget, int gravity, const UIMargin& margin)
    {
        LinearLayoutParameter* parameter = LinearLayoutParameter::create();
        parameter->setGravity(gravity);
        parameter->setMargin(margin);
        widget->setLayoutParameter(parameter);
    }
};

TEST_F(LayoutTest, ColourTypesKeepOnlyTheLayerOfTheCurrentType)
{
    Layout* layout = panel(0, 0, 100, 50);
    layout->setBackGroundColorType(LAYOUT_COLOR_SOLID);
    CCLayerColor* solid = layout->getColorRender();
    ASSERT_NE(nullptr, solid);
    // Choosing the current type again must keep the existing layer, so the pointer fetched above
    // stays the one in use.
    layout->setBackGroundColorType(LAYOUT_COLOR_SOLID);
    EXPECT_EQ(solid, layout->getColorRender());
    EXPECT_FLOAT_EQ(100, solid->getContentSize().width);

    layout->setBackGroundColorType(LAYOUT_COLOR_GRADIENT);
    EXPECT_EQ(nullptr, layout->getColorRender());
    ASSERT_NE(nullptr, layout->getGradientRender());
    // The resize comes while the gradient layer already exists, so this checks that a new size is
    // handed on to a live layer and not merely read when the layer is made.
    layout->setSize(CCSize(30, 40));
    EXPECT_FLOAT_EQ(40, layout->getGradientRender()->getContentSize().height);
    layout->setBackGroundColorType(LAYOUT_COLOR_NONE);
    EXPECT_EQ(nullptr, layout->getColorRender());
    EXPECT_EQ(nullptr, layout->getGradientRender());
}

TEST_F(LayoutTest, ASolidBackgroundDimsWhatLiesBehind)
{
    Layout* layout = panel(100, 100, 100, 50);
    layout->setBackGroundColor(ccc3(0, 0, 255));
    layout->setBackGroundColorOpacity(128);
    layout->setBackGroundColorType(LAYOUT_COLOR_SOLID);
    seenFrame();
    // Blue 255 at opacity 128 over black gives 255 * 128 / 255 = 128; the tolerance of 2 allows
    // for rounding in the blend. The second probe, at x 250, lies 50 past the right edge.
    const testkit::RGBA inside = gl.pixel(150, 125);
    EXPECT_EQ(0, inside.r);
    EXPECT_NEAR(128, inside.b, 2);
    EXPECT_EQ(0, gl.pixel(250, 125).b);
}

TEST_F(LayoutTest, AGradientRunsFromStartToEndAlongItsVector)
{
    Layout* layout = panel(0, 0, 100, 100);
    layout->setBackGroundColor(ccc3(255, 0, 0), ccc3(0, 0, 255));
    layout->setBackGroundColorType(LAYOUT_COLOR_GRADIENT);
    seenFrame();
    // The default vector (0, -1) starts at the top.
    EXPECT_GT(gl.pixel(50, 95).r, 200);
    // The probes sit about five pixels inside the edges of a 100 pixel run, where the end colour
    // has faded by roughly 5 percent, to about 242. A limit of 200 leaves room for that but still
    // fails if the direction is reversed.
    EXPECT_GT(gl.pixel(50, 4).b, 200);
    // The vector changes on a gradient that has already been drawn, so the next frame must pick it
    // up without the type being set again.
    layout->setBackGroundColorVector(CCPoint(1, 0));
    seenFrame();
    EXPECT_GT(gl.pixel(4, 50).r, 200);
    EXPECT_GT(gl.pixel(95, 50).b, 200);
}

TEST_F(LayoutTest, BackgroundImagesSitInTheCentreAndNineSlicesFillTheLayout)
{
    Layout* layout = panel(0, 0, 200, 100);
    // An empty path must create no renderer at all, which is why the getter is checked before a
    // real image is loaded.
    layout->setBackGroundImage("");
    EXPECT_EQ(nullptr, layout->getBackGroundImage());
    const std::string image = solidImage("back.png", 20, 10, 0, 255, 0);
    layout->setBackGroundImage(image.c_str());
    CCNode* back = layout->getBackGroundImage();
    ASSERT_NE(nullptr, dynamic_cast<CCSprite*>(back));
    EXPECT_FLOAT_EQ(20, layout->getBackGroundImageTextureSize().width);
    // The centre is half of 200 x 100. The z order of -1 keeps the image behind children added at
    // the default order of 0.
    EXPECT_FLOAT_EQ(100, back->getPosition().x);
    EXPECT_FLOAT_EQ(50, back->getPosition().y);
    EXPECT_EQ(-1, back->getZOrder());

    // The insets are set while the image is still a plain sprite, so switching to nine slices has
    // to carry them over to the new renderer. They leave a border of 2 on each side of the 20 x 10
    // image: 2 + 16 + 2 and 2 + 6 + 2.
    layout->setBackGroundImageCapInsets(CCRect(2, 2, 16, 6));
    layout->setBackGroundImageScale9Enabled(true);
    CCScale9Sprite* nine = dynamic_cast<CCScale9Sprite*>(layout->getBackGroundImage());
    ASSERT_NE(nullptr, nine);
    EXPECT_FLOAT_EQ(200, nine->getContentSize().width);
    EXPECT_TRUE(nine->getCapInsets().equals(CCRect(2, 2, 16, 6)));
    // The same nine-slice node must follow the resize, as the pointer is not fetched again. After
    // it the layout ends at x 60, so the probe at x 70 has to be black.
    layout->setSize(CCSize(60, 40));
    EXPECT_FLOAT_EQ(40, nine->getPreferredSize().height);
    seenFrame();
    EXPECT_EQ(255, gl.pixel(30, 20).g);
    EXPECT_EQ(0, gl.pixel(70, 20).g);
}

TEST_F(LayoutTest, ClippingCutsChildrenAtTheLayoutsEdge)
{
    Layout* clip = panel(100, 100, 100, 100);
    Layout* content = Layout::create();
    content->setSize(CCSize(200, 200));
    // Starting 50 below and left of the clip's corner, the 200 x 200 content covers 50 to 250 on
    // both axes, while the clip covers 100 to 200. It therefore sticks out by 50 on each side.
    content->setPosition(CCPoint(-50, -50));
    content->setBackGroundColor(ccc3(255, 0, 0));
    content->setBackGroundColorType(LAYOUT_COLOR_SOLID);
    clip->addChild(content);
    seenFrame();
    EXPECT_EQ(255, gl.pixel(60, 150).r) << "drawn past the edge while clipping is off";

    clip->setClippingEnabled(true);
    seenFrame();
    EXPECT_EQ(255, gl.pixel(150, 150).r);
    // A probe just inside the corner shows that clipping does not eat into the layout itself; the
    // two after it lie beyond the left and top edges.
    EXPECT_EQ(255, gl.pixel(102, 102).r);
    EXPECT_EQ(0, gl.pixel(60, 150).r);
    EXPECT_EQ(0, gl.pixel(150, 240).r);

    clip->setEnabled(false);
    seenFrame();
    EXPECT_EQ(0, gl.pixel(150, 150).r) << "a disabled container draws nothing of its subtree";
}

TEST_F(LayoutTest, LinearVerticalStacksChildrenDownFromTheTop)
{
    Layout* column = panel(0, 0, 100, 300);
    UIWidget* first = sized(40, 20);
    // This child gets no layout parameter. It must keep its own position and take up no room, so
    // the second child follows the first directly.
    UIWidget* skipped = sized(40, 20);
    UIWidget* second = sized(40, 30);
    UIWidget* third = sized(20, 10);
    linear(first, LINEAR_GRAVITY_NONE, UIMargin(5, 10, 0, 4));
    linear(second, LINEAR_GRAVITY_CENTER_HORIZONTAL, UIMargin());
    linear(third, LINEAR_GRAVITY_RIGHT, UIMargin());
    skipped->setPosition(CCPoint(7, 7));
    column->addChild(first);
    column->addChild(skipped);
    column->addChild(second);
    column->addChild(third);
    column->setLayoutType(LAYOUT_LINEAR_VERTICAL);
    column->setSize(CCSize(100, 300));

    EXPECT_FLOAT_EQ(25, first->getPosition().x);
    // The top margin and half the height come off the column's height: 300 - 10 - 10 = 280.
    // Across, the left margin of 5 plus half the width of 40 gives 25.
    EXPECT_FLOAT_EQ(280, first->getPosition().y);
    EXPECT_FLOAT_EQ(7, skipped->getPosition().x);
    EXPECT_FLOAT_EQ(50, second->getPosition().x);
    EXPECT_FLOAT_EQ(251, second->getPosition().y);   // below the first's bottom 270 less its margin 4
    EXPECT_FLOAT_EQ(90, third->getPosition().x);
    // The second child's bottom is 251 - 15 = 236, and half of the third's height below that is
    // 231. Right gravity puts its centre at 100 - 10 = 90.
    EXPECT_FLOAT_EQ(231, third->getPosition().y);
}

TEST_F(LayoutTest, LinearHorizontalLinesChildrenUpFromTheLeft)
{
    Layout* row = panel(0, 0, 300, 100);
    UIWidget* first = sized(40, 20);
    UIWidget* second = sized(30, 20);
    UIWidget* third = sized(20, 10);
    linear(first, LINEAR_GRAVITY_NONE, UIMargin(5, 0, 6, 0));
    linear(second, LINEAR_GRAVITY_CENTER_VERTICAL, UIMargin());
    linear(third, LINEAR_GRAVITY_BOTTOM, UIMargin());
    row->addChild(first);
    row->addChild(second);
    row->addChild(third);
    row->setLayoutType(LAYOUT_LINEAR_HORIZONTAL);
    row->setSize(CCSize(300, 100));

    EXPECT_FLOAT_EQ(25, first->getPosition().x);
    // Without a gravity a child in a row sits at the top: 100 less half its height of 20.
    EXPECT_FLOAT_EQ(90, first->getPosition().y);
    EXPECT_FLOAT_EQ(66, second->getPosition().x);   // past the first's right 45 and its margin 6
    EXPECT_FLOAT_EQ(50, second->getPosition().y);
    // The second child ends at 66 + 15 = 81 and has no margin, so the third's centre is half its
    // width further on, at 91.
    EXPECT_FLOAT_EQ(91, third->getPosition().x);
    EXPECT_FLOAT_EQ(5, third->getPosition().y);
}

// One row of the alignment table. The expected point is the child's centre, and withAnchor decides
// whether the child names the sibling that the location alignments measure from.
struct RelativeCase
{
    const char* name;
    int align;
    bool withAnchor;
    CCPoint expected;
};

class RelativeLayoutTest : public LayoutTest, public ::testing::WithParamInterface<RelativeCase>
{
};

// A 200 x 100 layout; the anchor widget (20 x 10, centred by its own parameter, margins
// of 1 to 4) and the placed child (10 x 10, margins of 5 to 8).
TEST_P(RelativeLayoutTest, PlacesAChildAgainstItsParentOrASibling)
{
    const RelativeCase& c = GetParam();
    Layout* box = panel(0, 0, 200, 100);
    UIWidget* anchor = sized(20, 10);
    RelativeLayoutParameter* anchorParameter = RelativeLayoutParameter::create();
    // The name is how the child finds this sibling, so it must match the string passed to
    // setRelativeToWidgetName below.
    anchorParameter->setRelativeName("anchor");
    anchorParameter->setAlign(RELATIVE_ALIGN_PARENT_CENTER);
    anchorParameter->setMargin(UIMargin(1, 2, 3, 4));
    anchor->setLayoutParameter(anchorParameter);
    box->addChild(anchor);

    UIWidget* child = sized(10, 10);
    RelativeLayoutParameter* parameter = RelativeLayoutParameter::create();
    parameter->setAlign(c.align);
    // The eight margins of the two widgets all differ, so using the wrong side or the wrong
    // widget's margin shifts the result. Parent alignments ignore them: top left gives (5, 95),
    // just half the child's size from the corner.
    parameter->setMargin(UIMargin(5, 6, 7, 8));
    if (c.withAnchor)
    {
        parameter->setRelativeToWidgetName("anchor");
    }
    child->setLayoutParameter(parameter);
    box->addChild(child);
    box->setLayoutType(LAYOUT_RELATIVE);
    box->setSize(CCSize(200, 100));

    // LeftOfTop starts at the sibling's left edge: 90 - 1 - 7 - 5 = 77, taking off the sibling's
    // left margin, the child's right margin and half its width. AboveLeft goes up from the top
    // edge: 55 + 2 + 8 + 5 = 70. LeftOfCentreKeepsTheDefault takes the same margins off the top
    // left default instead: 5 - 1 - 7 = -3.
    EXPECT_FLOAT_EQ(c.expected.x, child->getPosition().x);
    EXPECT_FLOAT_EQ(c.expected.y, child->getPosition().y);
}

// The anchor widget's edges: L 90, R 110, B 45, T 55.
INSTANTIATE_TEST_SUITE_P(
    Aligns, RelativeLayoutTest,
    ::testing::Values(RelativeCase{"TopLeft", RELATIVE_ALIGN_PARENT_TOP_LEFT, false, CCPoint(5, 95)},
                      RelativeCase{"TopRight", RELATIVE_ALIGN_PARENT_TOP_RIGHT, false, CCPoint(195, 95)},
                      RelativeCase{"LeftBottom", RELATIVE_ALIGN_PARENT_LEFT_BOTTOM, false, CCPoint(5, 5)},
                      RelativeCase{"Centre", RELATIVE_ALIGN_PARENT_CENTER, false, CCPoint(100, 50)},
                      RelativeCase{"LocationWithoutSibling", RELATIVE_LOCATION_LEFT_OF_TOPALIGN, false,
                                   CCPoint(5, 95)},
                      RelativeCase{"LeftOfTop", RELATIVE_LOCATION_LEFT_OF_TOPALIGN, true, CCPoint(77, 50)},
                      RelativeCase{"LeftOfCentreKeepsTheDefault", RELATIVE_LOCATION_LEFT_OF_CENTER, true,
                                   CCPoint(-3, 95)},
                      RelativeCase{"RightOfBottom", RELATIVE_LOCATION_RIGHT_OF_BOTTOMALIGN, true,
                                   CCPoint(123, 50)},
                      RelativeCase{"AboveLeft", RELATIVE_LOCATION_ABOVE_LEFTALIGN, true, CCPoint(95, 70)},
                      RelativeCase{"BelowRight", RELATIVE_LOCATION_BELOW_RIGHTALIGN, true, CCPoint(105, 30)}),
    [](const ::testing::TestParamInfo<RelativeCase>& info) { return std::string(info.param.name); });

TEST_F(LayoutTest, ColourAndOpacityOfALayoutReachOnlyItsBackgroundImage)
{
    Layout* layout = panel(0, 0, 100, 100);
    layout->setBackGroundImage(solidImage("white.png", 4, 4, 255, 255, 255).c_str());
    layout->setBackGroundColorType(LAYOUT_COLOR_SOLID);
    layout->setColor(ccc3(9, 8, 7));
    layout->setOpacity(100);
    // The cast holds because nine-slice mode was never switched on, so the image is a plain
    // sprite.
    CCSprite* back = static_cast<CCSprite*>(layout->getBackGroundImage());
    EXPECT_EQ(9, back->getColor().r);
    EXPECT_EQ(100, back->getOpacity());
    // The colour layer keeps its white default; its colour is set through setBackGroundColor, not
    // through setColor.
    EXPECT_EQ(255, layout->getColorRender()->getColor().r);
    EXPECT_EQ("Layout", layout->getDescription());
}

} // namespace
