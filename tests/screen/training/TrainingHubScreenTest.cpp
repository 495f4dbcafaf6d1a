// The training hub, which no control reaches: the veteran enters it from the hub through
// the scene manager; its icons and its two pages follow each other, and the tab bar leads
// back to the hub.
#include <gtest/gtest.h>

#include "CCDirector.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIPageView.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Scene/training/SC_LiLian.h"
#include "Game/Scene/SceneMgr.h"
#include "Game/Scene/SceneState.h"
#include "ScreenHarness.h"
#include "platform/linux/CCEGLView.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kVeteran[] = "veteran@example.com";
const char kVeteranPassword[] = "hero123";
// Given to setNewbie in enterHub before the hub scene is requested.
const int kNoAnnouncements = 14;
// Eight steps make nine touch events: one begin, seven moves and one end.
const int kSwipeSteps = 8;

// Gives null while a scene of another type runs, so the tests call it only after enterHub has
// waited for SS_LiLian.
SC_LiLian* trainingHub()
{
    return dynamic_cast<SC_LiLian*>(CCDirector::sharedDirector()->getRunningScene());
}

class TrainingHubScreenTest : public screentest::ScreenTest
{
protected:
    // A failed ASSERT here returns from this function only, so the tests wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well. Each scene change is waited for before the next is
    // requested.
    void enterHub()
    {
        ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
        // Set before SS_Main is requested, so the value is in the record by the time that scene
        // comes up.
        PlayerRecord::GetSingletonPtr()->setNewbie(kNoAnnouncements);
        SceneMgr::getInstance()->changeSceneTo(SS_Main, false);
        ASSERT_TRUE(waitForScene(SS_Main));
        step(2);
        SceneMgr::getInstance()->changeSceneTo(SS_LiLian, false);
        ASSERT_TRUE(waitForScene(SS_LiLian));
        step(2);
    }

    // Taps the centre of the widget's screen rectangle. A null widget fails the test before its
    // rectangle is read.
    void tapOn(UIWidget* widget)
    {
        ASSERT_NE(nullptr, widget);
        const CCRect rect = screenRect(widget);
        tapAt(CCPoint(rect.getMidX(), rect.getMidY()));
    }

    // A finger drawn across the screen in design points, a frame a step.
    void swipe(const CCPoint& from, const CCPoint& to)
    {
        CCEGLView* view = CCEGLView::sharedOpenGLView();
        const CCRect& viewport = view->getViewPortRect();
        const float height = CCDirector::sharedDirector()->getWinSize().height;
        // One id for the whole gesture, so the begin, the moves and the end belong to the same
        // finger.
        int id = 77;
        for (int i = 0; i <= kSwipeSteps; ++i)
        {
            // Even spacing with both ends included: from x 60 to x 460 the touches fall at 60,
            // 110, 160 and so on up to 460.
            const CCPoint at = from + (to - from) * (static_cast<float>(i) / kSwipeSteps);
            float x = at.x * view->getScaleX() + viewport.origin.x;
            // Touches count y from the top and design points from the bottom, so y is flipped
            // before scaling: at a height of 640, y 100 becomes 540.
            float y = (height - at.y) * view->getScaleY() + viewport.origin.y;
            if (i == 0)
            {
                view->handleTouchesBegin(1, &id, &x, &y);
            }
            else if (i == kSwipeSteps)
            {
                view->handleTouchesEnd(1, &id, &x, &y);
            }
            else
            {
                view->handleTouchesMove(1, &id, &x, &y);
            }
            step();
        }
    }
};

TEST_F(TrainingHubScreenTest, AnIconTurnsToItsPageAndASwipeBackEnlargesTheFirstIcon)
{
    ASSERT_NO_FATAL_FAILURE(enterHub());
    SC_LiLian* hub = trainingHub();
    UIWidget* first = hub->iconStrip()->getChildByTag(SC_LiLian::kFirstIconTag);
    UIWidget* second = hub->iconStrip()->getChildByTag(SC_LiLian::kFirstIconTag + 1);
    ASSERT_NE(nullptr, second);
    EXPECT_FLOAT_EQ(SC_LiLian::kHighlightScale, first->getScale());
    EXPECT_EQ(2u, hub->pageView()->getPages()->count());
    EXPECT_TRUE(readableScreenshot("training_hub.png").isNotUniform());
    ASSERT_NO_FATAL_FAILURE(tapOn(second));
    // The turn may take several frames, so the highlight is awaited before the page index and the
    // scales are read.
    ASSERT_TRUE(waitUntil([hub] { return hub->highlightedTag() == SC_LiLian::kFirstIconTag + 1; }, "page 1"));
    EXPECT_EQ(1, hub->pageView()->getCurPageIndex());
    EXPECT_FLOAT_EQ(SC_LiLian::kHighlightScale, second->getScale());
    EXPECT_FLOAT_EQ(1.0f, first->getScale());
    const CCRect pages = screenRect(hub->pageView());
    // Left to right leads back to the first page. The 60 point inset keeps both ends inside the
    // page view: from 0 to 960 the finger goes from 60 to 900.
    swipe(CCPoint(pages.getMinX() + 60.0f, pages.getMidY()), CCPoint(pages.getMaxX() - 60.0f, pages.getMidY()));
    ASSERT_TRUE(waitUntil([hub] { return hub->highlightedTag() == SC_LiLian::kFirstIconTag; }, "page 0"));
    EXPECT_FLOAT_EQ(SC_LiLian::kHighlightScale, first->getScale());
    EXPECT_FLOAT_EQ(1.0f, second->getScale());
}

TEST_F(TrainingHubScreenTest, AnEventForTheShownPageOnlyPlaysTheClick)
{
    ASSERT_NO_FATAL_FAILURE(enterHub());
    SC_LiLian* hub = trainingHub();
    UIWidget* first = hub->iconStrip()->getChildByTag(SC_LiLian::kFirstIconTag);
    // Sent by hand while the view still shows its first page, so the highlighted tag and the
    // icon's scale must stay as they were.
    hub->pageViewEvent(hub->pageView(), PAGEVIEW_EVENT_TURNING);
    EXPECT_EQ(SC_LiLian::kFirstIconTag, hub->highlightedTag());
    EXPECT_FLOAT_EQ(SC_LiLian::kHighlightScale, first->getScale());
}

TEST_F(TrainingHubScreenTest, TheTabBarLeadsBackToTheHub)
{
    ASSERT_NO_FATAL_FAILURE(enterHub());
    // The tab bar takes taps half a second after it came.
    step(30);
    ASSERT_TRUE(tap("bt_mainPage"));
    EXPECT_TRUE(waitForScene(SS_Main));
}

} // namespace
