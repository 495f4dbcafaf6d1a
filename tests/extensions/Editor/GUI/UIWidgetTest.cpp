/*
 * Runs widgets on a 320 x 480 UI layer and checks the state they answer afterwards: child order,
 * percent sizes, edges in the parent, touch phases, press looks, colour cascade and updates. Tests
 * that depend on a running widget add it to the fixture's layer, since percents are resolved on
 * entering it; the others use free-standing widgets. Touch tests connect the journal before the
 * finger goes down, drive one finger through down, move and up or cancel, then compare what was
 * recorded. The finger paths come from a table, one test per row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Editor/GUI/Layout.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIRootWidget.h"
#include "Editor/GUI/UIWidget.h"
#include "WidgetTestKit.h"
#include "base_nodes/CCRGBAProtocol.h"
#include "cocoa/CCArray.h"

using namespace engine2d;
using namespace engine2d::extension;
using widgetkit::Journal;

namespace {

class WidgetTest : public widgetkit::WidgetScreenTest
{
protected:
    // A touchable plain widget of the given size centred on a point of the screen.
    UIWidget* placedWidget(float x, float y, float width, float height)
    {
        // Content fitting is switched off before the size is set, so that the given size counts.
        // With a centre anchor, a 40 x 40 widget at (100, 100) covers 80 to 120 on both axes.
        UIWidget* widget = UIWidget::create();
        widget->ignoreContentAdaptWithSize(false);
        widget->setSize(CCSize(width, height));
        widget->setPosition(CCPoint(x, y));
        widget->setTouchEnabled(true);
        layer->addWidget(widget);
        return widget;
    }

    // Reads the orders in the sequence of the child array, so the result shows how the parent
    // sorted them. The cast is unchecked and relies on the array holding widgets.
    static std::vector<int> zOrders(UIWidget* parent)
    {
        std::vector<int> orders;
        CCArray* children = parent->getChildren();
        for (unsigned int i = 0; i < children->count(); ++i)
        {
            orders.push_back(static_cast<UIWidget*>(children->objectAtIndex(i))->getZOrder());
        }
        return orders;
    }

    // Held by value, so it needs no retain or release. Googletest builds a new fixture for each
    // test, so it starts empty.
    Journal journal;
};

TEST_F(WidgetTest, ChildrenStaySortedByZOrderWithEqualOrdersInArrival)
{
    UIWidget* parent = UIWidget::create();
    UIWidget* first = UIWidget::create();
    UIWidget* middle = UIWidget::create();
    UIWidget* second = UIWidget::create();
    // middle keeps order 0, so it sorts ahead of the other two although it arrives second.
    first->setZOrder(1);
    second->setZOrder(1);
    ASSERT_TRUE(parent->addChild(first));
    ASSERT_TRUE(parent->addChild(middle));
    ASSERT_TRUE(parent->addChild(second));
    ASSERT_EQ((std::vector<int>{0, 1, 1}), zOrders(parent));
    EXPECT_EQ(first, parent->getChildren()->objectAtIndex(1));
    EXPECT_EQ(second, parent->getChildren()->objectAtIndex(2));
    EXPECT_EQ(parent, first->getParent());
    EXPECT_EQ(parent->getRenderer(), first->getRenderer()->getParent());

    // Changing the order after the child was added re-sorts the parent's array: 1, 1, 5 puts
    // middle last. The renderer must take the same order, or drawing would disagree with the
    // widget tree.
    middle->setZOrder(5);
    EXPECT_EQ(middle, parent->getChildren()->lastObject());
    EXPECT_EQ(5, middle->getRenderer()->getZOrder());
}

TEST_F(WidgetTest, AddAndRemoveRefuseWhatTheyCannotDo)
{
    UIWidget* parent = UIWidget::create();
    UIWidget* child = UIWidget::create();
    EXPECT_FALSE(parent->addChild(nullptr));
    EXPECT_TRUE(parent->addChild(child));
    EXPECT_FALSE(parent->addChild(child));
    EXPECT_EQ(1u, parent->getChildren()->count());
    EXPECT_FALSE(parent->removeChild(nullptr));
    EXPECT_FALSE(parent->removeChild(UIWidget::create()));
    EXPECT_TRUE(parent->removeChild(child));
    EXPECT_EQ(0u, parent->getChildren()->count());
    EXPECT_EQ(nullptr, child->getParent());
}

TEST_F(WidgetTest, PercentSizesAndPositionsResolveAgainstTheParentWhenTheyEnter)
{
    Layout* panel = Layout::create();
    panel->setSizeType(SIZE_PERCENT);
    panel->setSizePercent(CCPoint(0.5f, 0.25f));
    panel->setPositionType(POSITION_PERCENT);
    panel->setPositionPercent(CCPoint(0.25f, 0.5f));
    layer->addWidget(panel);
    // Half of 320 and a quarter of 480 give 160 x 120; a quarter of 320 and half of 480 give the
    // position (80, 240).
    EXPECT_FLOAT_EQ(160, panel->getSize().width);
    EXPECT_FLOAT_EQ(120, panel->getSize().height);
    EXPECT_FLOAT_EQ(80, panel->getPosition().x);
    EXPECT_FLOAT_EQ(240, panel->getPosition().y);

    UIWidget* inner = UIWidget::create();
    inner->ignoreContentAdaptWithSize(false);
    panel->addChild(inner);
    // panel already runs in the layer, so the percent applies at once: half of 160 x 120 is 80 x
    // 60.
    inner->setSizePercent(CCPoint(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(80, inner->getSize().width);
    EXPECT_FLOAT_EQ(60, inner->getSize().height);
    // Absolute values are turned back into percents: 40 / 160 and 30 / 120 give 0.25, and the size
    // below gives 16 / 160 = 12 / 120 = 0.1.
    inner->setPosition(CCPoint(40, 30));
    EXPECT_FLOAT_EQ(0.25f, inner->getPositionPercent().x);
    EXPECT_FLOAT_EQ(0.25f, inner->getPositionPercent().y);
    inner->setSize(CCSize(16, 12));
    EXPECT_FLOAT_EQ(0.1f, inner->getSizePercent().x);
    EXPECT_FLOAT_EQ(0.1f, inner->getSizePercent().y);
}

TEST_F(WidgetTest, APercentOfAParentWithoutSizeIsNotFiniteAndHarmless)
{
    Layout* empty = Layout::create();
    layer->addWidget(empty);
    UIWidget* child = UIWidget::create();
    empty->addChild(child);
    // The parent is 0 wide, so the percent comes out as 10 / 0, infinite in floating point, while
    // the absolute position stays 10.
    child->setPosition(CCPoint(10, 10));
    EXPECT_FALSE(std::isfinite(child->getPositionPercent().x));
    EXPECT_FLOAT_EQ(10, child->getPosition().x);
}

TEST_F(WidgetTest, SetSizePercentWaitsUntilTheWidgetRuns)
{
    UIWidget* widget = UIWidget::create();
    widget->ignoreContentAdaptWithSize(false);
    // Outside a running layer the percent is only stored and the size stays 0. Entering the layer
    // with SIZE_PERCENT resolves it to 160 x 240.
    widget->setSizePercent(CCPoint(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(0, widget->getSize().width);
    widget->setSizeType(SIZE_PERCENT);
    layer->addWidget(widget);
    EXPECT_FLOAT_EQ(160, widget->getSize().width);
    EXPECT_FLOAT_EQ(240, widget->getSize().height);
}

TEST_F(WidgetTest, EdgesInTheParentFollowTheAnchorOfPlainWidgetsOnly)
{
    UIWidget* widget = placedWidget(100, 100, 40, 20);
    // The left edge is 100 - 0.25 * 40 = 90 and the bottom 100 - 0.5 * 20 = 90; adding the size
    // gives 130 and 110.
    widget->setAnchorPoint(CCPoint(0.25f, 0.5f));
    EXPECT_FLOAT_EQ(90, widget->getLeftInParent());
    EXPECT_FLOAT_EQ(90, widget->getBottomInParent());
    EXPECT_FLOAT_EQ(130, widget->getRightInParent());
    EXPECT_FLOAT_EQ(110, widget->getTopInParent());

    Layout* panel = Layout::create();
    panel->setSize(CCSize(40, 20));
    panel->setPosition(CCPoint(100, 100));
    // A layout's edges start at its position whatever the anchor: left stays 100 and top is 100 +
    // 20.
    panel->setAnchorPoint(CCPoint(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(100, panel->getLeftInParent());
    EXPECT_FLOAT_EQ(120, panel->getTopInParent());
}

struct TouchCase
{
    const char* name;
    std::vector<CCPoint> moves;
    bool cancelled;
    // Journal entries in order; each phase adds two, the per-event listener's before the touch
    // listener's.
    std::vector<std::string> expected;
};

class WidgetTouchSequence : public WidgetTest, public ::testing::WithParamInterface<TouchCase>
{
};

TEST_P(WidgetTouchSequence, ListenersHearThePhasesInOrder)
{
    const TouchCase& c = GetParam();
    UIWidget* widget = placedWidget(100, 100, 40, 40);
    journal.listenTo(widget);
    down(100, 100);
    for (const CCPoint& p : c.moves)
    {
        move(p.x, p.y);
    }
    // The finger lifts where it last was, because that point decides between a release and a
    // cancel. Without moves it is still at the starting point.
    const CCPoint last = c.moves.empty() ? CCPoint(100, 100) : c.moves.back();
    if (c.cancelled)
    {
        cancel(last.x, last.y);
    }
    else
    {
        up(last.x, last.y);
    }
    EXPECT_EQ(c.expected, journal.entries);
    for (CCObject* sender : journal.senders)
    {
        EXPECT_EQ(widget, sender);
    }
    EXPECT_FALSE(widget->isFocused());
}

// A move outside the widget is still reported; only the end point matters, so SlidesOut ends in a
// cancel and OutAndBackIn in a release. The row names become part of the test names, so they may
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Phases, WidgetTouchSequence,
    ::testing::Values(
        TouchCase{"StaysInside", {CCPoint(105, 100), CCPoint(110, 105)}, false,
                  {"push", "touch 0", "move", "touch 1", "move", "touch 1", "release", "touch 2"}},
        TouchCase{"SlidesOut", {CCPoint(110, 100), CCPoint(200, 100)}, false,
                  {"push", "touch 0", "move", "touch 1", "move", "touch 1", "cancel", "touch 3"}},
        TouchCase{"OutAndBackIn", {CCPoint(200, 100), CCPoint(100, 100)}, false,
                  {"push", "touch 0", "move", "touch 1", "move", "touch 1", "release", "touch 2"}},
        TouchCase{"Tapped", {}, false, {"push", "touch 0", "release", "touch 2"}},
        TouchCase{"Cancelled", {CCPoint(105, 100)}, true, {"push", "touch 0", "move", "touch 1", "cancel", "touch 3"}}),
    [](const ::testing::TestParamInfo<TouchCase>& info) { return std::string(info.param.name); });

TEST_F(WidgetTest, MovingOutAndBackSwitchesThePressLookWithoutARelease)
{
    UIWidget* widget = placedWidget(100, 100, 40, 40);
    journal.listenTo(widget);
    down(100, 100);
    EXPECT_EQ(BRIGHT_HIGHLIGHT, widget->getBrightStyle());
    // x = 200 lies beyond the widget's right edge at 120, so the press look and the focus go, but
    // the touch stays with the widget and returning restores both.
    move(200, 100);
    EXPECT_EQ(BRIGHT_NORMAL, widget->getBrightStyle());
    EXPECT_FALSE(widget->isFocused());
    move(110, 100);
    EXPECT_EQ(BRIGHT_HIGHLIGHT, widget->getBrightStyle());
    EXPECT_TRUE(widget->isFocused());
    EXPECT_EQ(0, std::count(journal.entries.begin(), journal.entries.end(), "release"));
    up(110, 100);
    EXPECT_EQ(BRIGHT_NORMAL, widget->getBrightStyle());
}

TEST_F(WidgetTest, ADimmedButtonKeepsItsDisabledLookWhilePressed)
{
    UIButton* button = UIButton::create();
    button->setBright(false);
    EXPECT_TRUE(button->getDisabledRenderer()->isVisible());
    EXPECT_FALSE(button->getNormalRenderer()->isVisible());
    // Focus would normally show the pressed image; a button that is not bright keeps the disabled
    // one, also as its virtual renderer.
    button->setFocused(true);
    EXPECT_TRUE(button->getDisabledRenderer()->isVisible());
    EXPECT_FALSE(button->getPressedRenderer()->isVisible());
    EXPECT_EQ(button->getDisabledRenderer(), button->getVirtualRenderer());
    button->setBright(true);
    EXPECT_TRUE(button->getNormalRenderer()->isVisible());
    EXPECT_FALSE(button->getDisabledRenderer()->isVisible());
}

TEST_F(WidgetTest, GetChildByNameAndTagTestTheWidgetItselfFirst)
{
    UIWidget* parent = UIWidget::create();
    parent->setName("item");
    parent->setTag(3);
    UIWidget* child = UIWidget::create();
    child->setName("item");
    child->setTag(3);
    parent->addChild(child);
    // Both widgets match, so the answer shows that the search starts at the widget it is called on
    // and a matching parent hides its child.
    EXPECT_EQ(parent, parent->getChildByName("item"));
    EXPECT_EQ(parent, parent->getChildByTag(3));
    EXPECT_EQ(child, child->getChildByName("item"));
    EXPECT_EQ(nullptr, parent->getChildByName("other"));
}

TEST_F(WidgetTest, ColourAndOpacityCascadeFromAPlainWidgetToItsChildren)
{
    UIWidget* parent = UIWidget::create();
    UIButton* child = UIButton::create();
    parent->addChild(child);
    parent->setColor(ccc3(10, 20, 30));
    // Opacity is one byte, so 300 wraps to 300 - 256 = 44.
    parent->setOpacity(300);
    EXPECT_EQ(10, parent->getColor().r);
    EXPECT_EQ(300 & 0xFF, parent->getOpacity());
    CCRGBAProtocol* renderer = dynamic_cast<CCRGBAProtocol*>(child->getRenderer());
    ASSERT_NE(nullptr, renderer);
    EXPECT_EQ(10, renderer->getDisplayedColor().r);

    Layout* panel = Layout::create();
    // A layout does not take the colour: it still answers 255.
    panel->setColor(ccc3(1, 2, 3));
    EXPECT_EQ(255, panel->getColor().r);
    EXPECT_EQ(255, panel->getOpacity());
}

// Counts its update calls, so a test can tell how many frames reached it.
class CountingWidget : public UIWidget
{
public:
    static CountingWidget* create()
    {
        CountingWidget* widget = new CountingWidget();
        widget->init();
        widget->autorelease();
        return widget;
    }

    void update(float) override { ++updates; }

    int updates = 0;
};

TEST_F(WidgetTest, RemovingAWidgetStopsTheUpdatesOfItsWholeSubtree)
{
    CountingWidget* parent = CountingWidget::create();
    CountingWidget* child = CountingWidget::create();
    // The counters are read after the layer has let go of the widget, so the test holds its own
    // reference until the end.
    parent->retain();
    parent->addChild(child);
    layer->addWidget(parent);
    parent->setUpdateEnabled(true);
    child->setUpdateEnabled(true);
    frame();
    EXPECT_EQ(1, parent->updates);
    EXPECT_EQ(1, child->updates);
    // Only the parent is removed, yet the child's count must also stay at 1 through the next
    // frame.
    layer->removeWidget(parent);
    frame();
    EXPECT_EQ(1, parent->updates);
    EXPECT_EQ(1, child->updates);
    EXPECT_FALSE(parent->isRunning());
    parent->release();
}

} // namespace
