/*
 * Drives a page view through simulated touches and counted frames, and checks where its pages
 * stand, which index is current and which events reach the journal. A page's x is relative to the
 * view, so the page on show stands at 0 and its neighbours one view width to either side. Dragging
 * moves the pages at once, whereas a release or a scrollToPage call only starts a scroll that
 * later frames carry out. Tests therefore run enough frames before they check a final place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Editor/GUI/UIPageView.h"
#include "LogCapture.h"
#include "WidgetTestKit.h"
#include "cocoa/CCArray.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

class PageJournal : public widgetkit::Journal
{
public:
    // The listener selector needs a member with this signature; the journal stores the type as
    // text such as "event 0" beside the sender.
    void onPage(CCObject* sender, PageViewEventType type) { onEvent(sender, type); }
};

// A view of three pages, 300 x 200 at (10, 90): it covers x 10 to 310 and y 90 to 290.
class UIPageViewTest : public widgetkit::WidgetScreenTest
{
protected:
    UIPageView* placedView(float width = 300, int pageCount = 3)
    {
        UIPageView* view = UIPageView::create();
        view->setSize(CCSize(width, 200));
        view->setPosition(CCPoint(10, 90));
        view->setTouchEnabled(true);
        layer->addWidget(view);
        for (int i = 0; i < pageCount; ++i)
        {
            Layout* page = Layout::create();
            page->setSize(CCSize(width, 200));
            view->addPage(page);
        }
        view->addEventListener(&journal, pagevieweventselector(PageJournal::onPage));
        return view;
    }

    static Layout* page(UIPageView* view, unsigned int index)
    {
        return static_cast<Layout*>(view->getPages()->objectAtIndex(index));
    }

    static float pageX(UIPageView* view, unsigned int index) { return page(view, index)->getPosition().x; }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            frame();
        }
    }

    PageJournal journal;
};

TEST_F(UIPageViewTest, AddPageResizesPlacesAndAddsEachContainerOnce)
{
    UIPageView* view = placedView(300, 2);
    Layout* odd = Layout::create();
    odd->setSize(CCSize(50, 50));
    testkit::LogCapture log;
    view->addPage(odd);
    EXPECT_TRUE(log.contains("Engine2d: page size does not match pageview size, it will be force sized!"));
    EXPECT_FLOAT_EQ(300, odd->getSize().width);
    EXPECT_FLOAT_EQ(200, odd->getSize().height);
    // Two pages of 300 points come first, so the third starts at 600.
    EXPECT_FLOAT_EQ(600, odd->getPosition().x);

    // Adding the same page again, or a null one, leaves the count at three.
    view->addPage(odd);
    view->addPage(nullptr);
    EXPECT_EQ(3u, view->getPages()->count());
    EXPECT_EQ(3u, view->getChildren()->count());
    EXPECT_FLOAT_EQ(0, pageX(view, 0));
    EXPECT_FLOAT_EQ(300, pageX(view, 1));
    EXPECT_EQ("PageView", view->getDescription());
}

TEST_F(UIPageViewTest, ScrollToPageSnapsInAFifthOfASecondThenRaisesTheEvent)
{
    UIPageView* view = placedView(480);
    ASSERT_FLOAT_EQ(960, pageX(view, 2));
    // The index changes at once, but the 960 points take 0.2 s, which is 12 frames at 60 a second.
    // That is 80 points a frame, so 480 are left after 6 frames. After 11 the event is still to
    // come, and 13 leave one frame to spare.
    view->scrollToPage(2);
    EXPECT_EQ(2, view->getCurPageIndex());
    frames(6);
    EXPECT_NEAR(480, pageX(view, 2), 0.1);
    frames(5);
    EXPECT_TRUE(journal.entries.empty());
    frames(2);
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_NEAR(0, pageX(view, 2), 0.001);
    EXPECT_NEAR(-960, pageX(view, 0), 0.001);
    EXPECT_EQ((std::vector<std::string>{"event 0"}), journal.entries);
    EXPECT_EQ(view, journal.senders[0]);
}

TEST_F(UIPageViewTest, ScrollToAPageThatDoesNotExistDoesNothing)
{
    UIPageView* view = placedView();
    // With three pages the valid indexes are 0 to 2, so these two lie just outside either end.
    view->scrollToPage(-1);
    view->scrollToPage(3);
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_EQ(0, view->getCurPageIndex());
}

TEST_F(UIPageViewTest, FirstPageCannotBePulledRightNorTheLastPushedPastTheRightEdge)
{
    UIPageView* view = placedView(300, 2);
    down(100, 150);
    move(200, 150);
    EXPECT_FLOAT_EQ(0, pageX(view, 0));
    up(200, 150);
    // Gives the release its frames before the next scroll is started.
    frames(2);

    view->scrollToPage(1);
    frames(14);
    ASSERT_FLOAT_EQ(0, pageX(view, 1));
    // The last page is on show, so a pull of 200 points to the left must leave both pages where
    // they are.
    down(300, 150);
    move(100, 150);
    EXPECT_FLOAT_EQ(0, pageX(view, 1));
    EXPECT_FLOAT_EQ(-300, pageX(view, 0));
    up(100, 150);
}

TEST_F(UIPageViewTest, LeavingTheViewWhileDraggingReleasesThePages)
{
    UIPageView* view = placedView();
    down(250, 150);
    move(80, 150);
    EXPECT_FALSE(view->isAutoScrolling());
    // At y 300 the finger is above the view's top edge at 290, which ends the drag without a lift.
    // The pages had gone 170 points left, more than half of 300, so the view turns to page 1.
    move(80, 300);
    EXPECT_TRUE(view->isAutoScrolling());
    EXPECT_EQ(1, view->getCurPageIndex());
    up(80, 300);
}

// Removed pages leave the boundary pages; a removed last page is freed at once, so a
// stale boundary would be read after it is gone.
TEST_F(UIPageViewTest, RemovingPagesRefreshesTheBoundaryPages)
{
    UIPageView* view = placedView();
    view->scrollToPage(2);
    frames(14);
    view->removeChild(page(view, 2));
    EXPECT_EQ(2u, view->getPages()->count());

    // Scrolling to page 2 had put page 1 at -300. With page 2 gone, page 1 is the last one, so
    // even a drag to the left has to end with its right edge on the view's, at x 0.
    down(200, 150);
    move(150, 150);
    EXPECT_FLOAT_EQ(0, pageX(view, 1));
    EXPECT_FLOAT_EQ(-300, pageX(view, 0));
    up(150, 150);

    view->removeAllChildren();
    EXPECT_EQ(0u, view->getPages()->count());
    // An empty view has no boundary page to measure against, so the scroll is refused, and
    // removing a stranger must also be harmless.
    EXPECT_FALSE(view->scrollPages(-10));
    view->removeChild(UIWidget::create());
}

TEST_F(UIPageViewTest, RemovingAWidgetThatIsNotAPageLeavesIt)
{
    UIPageView* view = placedView();
    UIWidget* decoration = UIWidget::create();
    // addChild, unlike addPage, does not make the widget a page, so removeChild finds no match,
    // returns false and leaves the parent unchanged.
    view->addChild(decoration);
    EXPECT_FALSE(view->removeChild(decoration));
    EXPECT_EQ(view, decoration->getParent());
}

struct Release
{
    const char* name;
    // Distance from x 300 to the left, in points; the view is 300 wide, so 160 is past the halfway
    // mark of 150 and 140 falls short of it.
    float dragLeft;
    int pageAfter;
};

class UIPageViewRelease : public UIPageViewTest, public ::testing::WithParamInterface<Release>
{
};

TEST_P(UIPageViewRelease, TurnsPastHalfTheWidthAndSnapsBackOtherwiseRaisingTheEventEitherWay)
{
    UIPageView* view = placedView();
    down(300, 150);
    move(300 - GetParam().dragLeft, 150);
    up(300 - GetParam().dragLeft, 150);
    frames(14);
    EXPECT_EQ(GetParam().pageAfter, view->getCurPageIndex());
    EXPECT_NEAR(0, pageX(view, static_cast<unsigned int>(GetParam().pageAfter)), 0.001);
    // The event also comes when page 0 stays current, so a listener cannot take it as proof that
    // the page changed.
    EXPECT_EQ((std::vector<std::string>{"event 0"}), journal.entries);
}

// The lambda's result becomes part of the test name, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Drag, UIPageViewRelease,
                         ::testing::Values(Release{"PastHalfTurns", 160, 1}, Release{"UnderHalfSnapsBack", 140, 0}),
                         [](const ::testing::TestParamInfo<Release>& info) { return std::string(info.param.name); });

struct ChildTravel
{
    const char* name;
    float travel;
    const char* childEnd;
    float pageMoved;
};

class UIPageViewHandOver : public UIPageViewTest, public ::testing::WithParamInterface<ChildTravel>
{
};

// The item sits at (160, 190) on the screen, on the first page.
TEST_P(UIPageViewHandOver, ChildKeepsItsPressUntilTheFingerTravelsMoreThanFivePointsAcross)
{
    UIPageView* view = placedView();
    UIWidget* child = UIWidget::create();
    // With this off the widget takes the size set next instead of one derived from its content.
    child->ignoreContentAdaptWithSize(false);
    child->setSize(CCSize(80, 40));
    child->setTouchEnabled(true);
    child->setPosition(CCPoint(150, 100));
    page(view, 0)->addChild(child);
    journal.listenTo(child);

    down(160, 190);
    // The finger also moves 3 points up, which must not count. For 4.9 across, the straight
    // distance is about 5.7, so a check on that distance would wrongly take the press from the
    // child.
    move(160 - GetParam().travel, 193);
    // Once the page takes over it moves by the whole 6 points, not just by the part beyond the
    // threshold.
    EXPECT_NEAR(-GetParam().pageMoved, pageX(view, 0), 0.001);
    up(160 - GetParam().travel, 193);
    EXPECT_NE(journal.entries.end(), std::find(journal.entries.begin(), journal.entries.end(), GetParam().childEnd));
}

INSTANTIATE_TEST_SUITE_P(Travel, UIPageViewHandOver,
                         ::testing::Values(ChildTravel{"UnderFivePointsStillClick", 4.9f, "release", 0},
                                           ChildTravel{"SixPointsTurnThePage", 6, "cancel", 6}),
                         [](const ::testing::TestParamInfo<ChildTravel>& info) { return std::string(info.param.name); });

} // namespace
