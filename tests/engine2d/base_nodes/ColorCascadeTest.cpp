/*
 * Checks how opacity and colour pass from a parent node to its child. A node keeps the value it
 * was given apart from the one it displays, which is scaled by the parent's when both have the
 * cascade enabled. Setters recompute the displayed value and switching the cascade on does not, so
 * the order of calls matters in these tests.
 */
#include <gtest/gtest.h>

#include "EngineReset.h"
#include "base_nodes/CCNodeRGBA.h"

using namespace engine2d;

namespace {

class ColorCascadeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        parent = CCNodeRGBA::create();
        child = CCNodeRGBA::create();
        parent->addChild(child);
    }
    void TearDown() override { testkit::purgeEngine(); }

    CCNodeRGBA* parent = nullptr;
    CCNodeRGBA* child = nullptr;
};

TEST_F(ColorCascadeTest, NewNodeIsOpaqueWhiteWithoutCascade)
{
    EXPECT_EQ(255, parent->getOpacity());
    EXPECT_EQ(255, parent->getDisplayedOpacity());
    EXPECT_EQ(255, parent->getColor().r);
    EXPECT_FALSE(parent->isCascadeOpacityEnabled());
    EXPECT_FALSE(parent->isCascadeColorEnabled());
    EXPECT_FALSE(parent->isOpacityModifyRGB());
}

TEST_F(ColorCascadeTest, OpacityTable)
{
    struct Case
    {
        const char* name;
        bool parentCascades;
        bool childCascades;
        GLubyte parentOpacity;
        GLubyte childOpacity;
        GLubyte childDisplayed;
    };
    // With both flags on the child shows own * parent / 255: 128 * 128 / 255 = 64.25 gives 64, and
    // 200 * 100 / 255 = 78.4 gives 78. With either flag off it shows its own value.
    const Case cases[] = {
        {"both cascade: multiplied", true, true, 128, 128, 64},
        {"truncated toward zero", true, true, 100, 200, 78},
        {"full parent leaves the child as set", true, true, 255, 77, 77},
        {"parent not cascading", false, true, 128, 128, 128},
        {"child not cascading", true, false, 128, 200, 200},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        parent->setCascadeOpacityEnabled(c.parentCascades);
        child->setCascadeOpacityEnabled(c.childCascades);
        // The cases share both nodes, so the parent goes back to full opacity before the child is
        // set.
        parent->setOpacity(255);
        child->setOpacity(c.childOpacity);
        parent->setOpacity(c.parentOpacity);
        // A child setting its own opacity picks up the cascading parent as well.
        child->setOpacity(c.childOpacity);
        EXPECT_EQ(c.childOpacity, child->getOpacity());
        EXPECT_EQ(c.childDisplayed, child->getDisplayedOpacity());
    }
}

TEST_F(ColorCascadeTest, ColourCascadesPerChannel)
{
    parent->setCascadeColorEnabled(true);
    child->setCascadeColorEnabled(true);
    child->setColor(ccc3(255, 128, 10));
    parent->setColor(ccc3(128, 128, 255));
    // Red is 255 * 128 / 255 = 128, green 128 * 128 / 255 = 64 after truncation, and blue 10 * 255
    // / 255 = 10.
    const ccColor3B shown = child->getDisplayedColor();
    EXPECT_EQ(128, shown.r);
    EXPECT_EQ(64, shown.g);
    EXPECT_EQ(10, shown.b);
    EXPECT_EQ(255, child->getColor().r);
}

TEST_F(ColorCascadeTest, PlainNodeInBetweenStopsTheCascade)
{
    CCNode* middle = CCNode::create();
    CCNodeRGBA* grandchild = CCNodeRGBA::create();
    parent->addChild(middle);
    middle->addChild(grandchild);
    parent->setCascadeOpacityEnabled(true);
    grandchild->setCascadeOpacityEnabled(true);
    parent->setOpacity(100);
    // The parent's 100 does not get past the plain node, although the nodes above and below it
    // both cascade.
    EXPECT_EQ(255, grandchild->getDisplayedOpacity());
}

TEST_F(ColorCascadeTest, EnablingTheCascadeChangesNothingUntilTheNextSet)
{
    child->setCascadeOpacityEnabled(true);
    parent->setOpacity(128);
    EXPECT_EQ(255, child->getDisplayedOpacity());
    parent->setCascadeOpacityEnabled(true);
    // The parent already shows 128, but the flag alone pushes nothing down; the repeated
    // setOpacity() does, even with an unchanged value.
    EXPECT_EQ(255, child->getDisplayedOpacity());
    parent->setOpacity(128);
    EXPECT_EQ(128, child->getDisplayedOpacity());
}

TEST_F(ColorCascadeTest, OpacityWithoutCascadeIgnoresTheParent)
{
    parent->setCascadeOpacityEnabled(true);
    child->setCascadeOpacityEnabled(true);
    parent->setOpacity(50);
    child->setCascadeOpacityEnabled(false);
    child->setOpacity(200);
    // Were the parent's 50 still applied, this would be 200 * 50 / 255 = 39.
    EXPECT_EQ(200, child->getDisplayedOpacity());
}

} // namespace
