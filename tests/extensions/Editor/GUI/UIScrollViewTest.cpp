/*
 * Exercises a scroll view's inner container: how its size is kept at least as large as the view's,
 * how drags and flicks move it, and which callbacks report that. In the 300-point-high view the
 * container's y runs from 300 minus its height, where the top of the content shows, to 0 at the
 * bottom, so dragging up raises y. Touches act at once, while a glide needs frames: those between
 * touch and lift give the time for its speed, and later ones move and slow the content.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Editor/GUI/UIScrollView.h"
#include "LogCapture.h"
#include "WidgetTestKit.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

class ScrollJournal : public widgetkit::Journal
{
public:
    void onScroll(CCObject* sender, ScrollviewEventType type) { onEvent(sender, type); }
    // This callback carries no event type, so a fixed word stands for it. The sender is stored as
    // well, which keeps the two lists in step.
    void onEdge(CCObject* sender)
    {
        senders.push_back(sender);
        entries.push_back("edge");
    }
};

bool has(const std::vector<std::string>& entries, const std::string& entry)
{
    return std::find(entries.begin(), entries.end(), entry) != entries.end();
}

// A 200 x 300 view at (60, 90), so it covers x 60 to 260 and y 90 to 390 on the screen.
class UIScrollViewTest : public widgetkit::WidgetScreenTest
{
protected:
    UIScrollView* placedView(SCROLLVIEW_DIR direction, const CCSize& inner)
    {
        UIScrollView* view = UIScrollView::create();
        view->setSize(CCSize(200, 300));
        view->setPosition(CCPoint(60, 90));
        view->setDirection(direction);
        layer->addWidget(view);
        // Comes after setSize because the view's size is the lower bound for the inner one. The
        // content then starts aligned to the top: an inner height of 600 gives y = 300 - 600 =
        // -300.
        view->setInnerContainerSize(inner);
        return view;
    }

    // A touchable 80 x 40 widget centred at (x, y) in the content.
    static UIWidget* item(UIScrollView* view, float x, float y)
    {
        UIWidget* widget = UIWidget::create();
        widget->ignoreContentAdaptWithSize(false);
        widget->setSize(CCSize(80, 40));
        widget->setTouchEnabled(true);
        widget->setPosition(CCPoint(x, y));
        view->addChild(widget);
        return widget;
    }

    static float innerY(UIScrollView* view) { return view->getInnerContainer()->getPosition().y; }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            frame();
        }
    }

    // Drags the finger up by the distance over the given frames, then lifts it.
    void flickUp(float x, float y, float distance, int frameCount)
    {
        down(x, y);
        for (int i = 1; i <= frameCount; ++i)
        {
            // The frame runs before the move so that time passes during the drag; without it the
            // lift would find no elapsed time to work out a speed from.
            frame();
            move(x, y + distance * static_cast<float>(i) / static_cast<float>(frameCount));
        }
        up(x, y + distance);
    }

    ScrollJournal journal;
};

TEST_F(UIScrollViewTest, InnerContainerIsRaisedToTheViewSizeWithALogLinePerSide)
{
    UIScrollView* view = placedView(SCROLLVIEW_DIR_VERTICAL, CCSize(200, 300));
    // The capture starts after the view is placed, so only the calls below can add lines to it.
    testkit::LogCapture log;
    view->setInnerContainerSize(CCSize(200, 300));
    EXPECT_TRUE(log.lines().empty());

    view->setInnerContainerSize(CCSize(100, 100));
    EXPECT_TRUE(log.contains("Engine2d: Inner width <= scrollview width, it will be force sized!"));
    EXPECT_TRUE(log.contains("Engine2d: Inner height <= scrollview height, it will be force sized!"));
    EXPECT_FLOAT_EQ(200, view->getInnerContainerSize().width);
    EXPECT_FLOAT_EQ(300, view->getInnerContainerSize().height);
    EXPECT_EQ("ScrollView", view->getDescription());
}

TEST_F(UIScrollViewTest, ResizingKeepsALargerInnerAndEnlargesASmallerOneTopAligned)
{
    UIScrollView* view = placedView(SCROLLVIEW_DIR_VERTICAL, CCSize(200, 600));
    view->setSize(CCSize(150, 250));
    EXPECT_FLOAT_EQ(200, view->getInnerContainerSize().width);
    EXPECT_FLOAT_EQ(600, view->getInnerContainerSize().height);
    // The top edges stay together: 250 - 600 = -350. When the view grows to 700 the inner
    // container grows with it and y becomes 0.
    EXPECT_FLOAT_EQ(-350, innerY(view));

    view->setSize(CCSize(400, 700));
    EXPECT_FLOAT_EQ(400, view->getInnerContainerSize().width);
    EXPECT_FLOAT_EQ(700, view->getInnerContainerSize().height);
    EXPECT_FLOAT_EQ(0, innerY(view));
}

TEST_F(UIScrollViewTest, ContentGoesToTheInnerContainer)
{
    UIScrollView* view = placedView(SCROLLVIEW_DIR_VERTICAL, CCSize(200, 600));
    UIWidget* widget = item(view, 100, 500);
    EXPECT_EQ(view->getInnerContainer(), widget->getParent());
    // The view reports the inner container's children as its own, so the container itself is not
    // counted.
    EXPECT_EQ(1u, view->getChildren()->count());
    view->removeChild(widget);
    EXPECT_EQ(0u, view->getChildren()->count());
}

TEST_F(UIScrollViewTest, VerticalDragStopsAtEitherEndOfTheContent)
{
    UIScrollView* view = placedView(SCROLLVIEW_DIR_VERTICAL, CCSize(200, 600));
    view->addEventListener(&journal, scrollvieweventselector(ScrollJournal::onScroll));
    view->addScrollToBottomListener(&journal, callfuncO_selector(ScrollJournal::onEdge));
    ASSERT_FLOAT_EQ(-300, innerY(view));

    down(160, 200);
    // The content is already at its top, so pulling down moves nothing but still raises the event
    // for that edge.
    move(160, 150);
    EXPECT_FLOAT_EQ(-300, innerY(view));
    EXPECT_TRUE(view->isTopEnd());
    EXPECT_EQ((std::vector<std::string>{"event 0"}), journal.entries);

    // Movement is measured from the previous point, not from the first touch: 150 to 250 is 100
    // points, which takes y from -300 to -200.
    move(160, 250);
    EXPECT_FLOAT_EQ(-200, innerY(view));
    EXPECT_FALSE(view->isTopEnd());

    // The finger travels 210 points but only 200 remain, so y stops at 0. The edge listener is
    // called before the event listener, as the order of the entries shows.
    move(160, 460);
    EXPECT_FLOAT_EQ(0, innerY(view));
    EXPECT_TRUE(view->isBottomEnd());
    EXPECT_EQ((std::vector<std::string>{"event 0", "edge", "event 1"}), journal.entries);
    up(160, 460);
}

TEST_F(UIScrollViewTest, HorizontalViewIgnoresVerticalMovement)
{
    UIScrollView* view = placedView(SCROLLVIEW_DIR_HORIZONTAL, CCSize(600, 300));
    down(200, 200);
    // Neither vertical move may shift the content or use up the drag; the 100 points to the left
    // that follow still count in full.
    move(200, 330);
    move(200, 120);
    EXPECT_FLOAT_EQ(0, view->getInnerContainer()->getPosition().x);
    EXPECT_FLOAT_EQ(0, innerY(view));
    move(100, 120);
    EXPECT_FLOAT_EQ(-100, view->getInnerContainer()->getPosition().x);
    up(100, 120);
}

TEST_F(UIScrollViewTest, FlickGlidesFromItsAverageSpeedAndSlowsToAStop)
{
    // The content is tall enough that the glide ends long before the bottom edge, so only the
    // slowing can stop it.
    UIScrollView* view = placedView(SCROLLVIEW_DIR_VERTICAL, CCSize(200, 3000));
    // 120 points in 12 frames, 0.2 s: 600 points per second.
    flickUp(160, 100, 120, 12);
    const float released = innerY(view);
    ASSERT_TRUE(view->isAutoScrolling());
    EXPECT_NEAR(600, view->getAutoScrollSpeed(), 0.01);

    // The speed drops by 10 each frame, and it does so before the content moves, so the first
    // frame covers 590 / 60, about 9.8 points.
    frame();
    EXPECT_NEAR(590.0 / 60.0, innerY(view) - released, 0.01);
    frames(58);
    EXPECT_TRUE(view->isAutoScrolling());
    frames(3);
    EXPECT_FALSE(view->isAutoScrolling());
    // (600 + 590 + ... + 10) / 60 points over the second of the glide.
    EXPECT_NEAR(295, innerY(view) - released, 0.5);
}

TEST_F(UIScrollViewTest, GlideStopsAtTheEdge)
{
    UIScrollView* view = placedView(SCROLLVIEW_DIR_VERTICAL, CCSize(200, 400));
    // The content starts at -100 and the drag takes it to -40 at 600 points per second. Four
    // frames of glide cover about 38 points and the fifth would pass 0, so ten frames are plenty.
    flickUp(160, 100, 60, 6);
    ASSERT_TRUE(view->isAutoScrolling());
    frames(10);
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_FLOAT_EQ(0, innerY(view));
    EXPECT_TRUE(view->isBottomEnd());
}

TEST_F(UIScrollViewTest, TapStartsNoGlide)
{
    UIScrollView* view = placedView(SCROLLVIEW_DIR_VERTICAL, CCSize(200, 600));
    down(160, 200);
    // No frame runs between touch and lift, so no time has passed and there is no speed to glide
    // with; the 30 points of the drag itself remain.
    move(160, 230);
    up(160, 230);
    frame();
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_FLOAT_EQ(-270, innerY(view));
}

TEST_F(UIScrollViewTest, CancelledTouchStartsNoGlide)
{
    UIScrollView* view = placedView(SCROLLVIEW_DIR_VERTICAL, CCSize(200, 600));
    down(160, 200);
    // Time and distance are both present here, so it is the cancel, not a missing speed, that must
    // prevent the glide.
    frames(3);
    move(160, 260);
    cancel(160, 260);
    frame();
    EXPECT_FALSE(view->isAutoScrolling());
}

struct HandOver
{
    const char* name;
    float travel;
    const char* childEnd;
    float contentMoved;
};

class UIScrollViewHandOver : public UIScrollViewTest, public ::testing::WithParamInterface<HandOver>
{
};

// The item sits at (160, 290) on the screen.
TEST_P(UIScrollViewHandOver, ChildKeepsItsPressUntilTheFingerTravelsMoreThanFivePoints)
{
    UIScrollView* view = placedView(SCROLLVIEW_DIR_VERTICAL, CCSize(200, 600));
    // With the inner container at -300, the screen position is 60 + 100 = 160 across and 90 + 500
    // - 300 = 290 up.
    UIWidget* child = item(view, 100, 500);
    journal.listenTo(child);

    down(160, 290);
    // The 2 points sideways must not count in a vertical view: with 4.9 upwards the straight
    // distance is about 5.3, yet the child keeps its press.
    move(162, 290 + GetParam().travel);
    up(162, 290 + GetParam().travel);
    EXPECT_TRUE(has(journal.entries, GetParam().childEnd));
    EXPECT_FLOAT_EQ(-300 + GetParam().contentMoved, innerY(view));
}

INSTANTIATE_TEST_SUITE_P(Travel, UIScrollViewHandOver,
                         ::testing::Values(HandOver{"UnderFivePointsStillClick", 4.9f, "release", 0},
                                           HandOver{"SixPointsScroll", 6, "cancel", 6}),
                         [](const ::testing::TestParamInfo<HandOver>& info) { return std::string(info.param.name); });

} // namespace
