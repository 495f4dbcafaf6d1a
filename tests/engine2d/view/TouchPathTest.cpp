/*
 * Sends pixel touches into a headless surface and checks the coordinates that a targeted delegate
 * receives. Touches travel from the surface through the view, which divides by its scale, to the
 * director's dispatcher and on to the delegate, which stores what it saw. The delegate must be
 * registered before the first touch. Two tests cut this path, by switching dispatch off and by
 * ending the director.
 */
#include <gtest/gtest.h>

#include "CCDirector.h"
#include "EngineReset.h"
#include "HeadlessGL.h"
#include "cocoa/CCObject.h"
#include "platform/linux/CCDirectorCaller.h"
#include "platform/linux/CCEGLView.h"
#include "touch_dispatcher/CCTouch.h"
#include "touch_dispatcher/CCTouchDelegate.h"
#include "touch_dispatcher/CCTouchDispatcher.h"

using namespace engine2d;

namespace {

const float kGLTolerance = 0.1f;

class Finger : public CCObject, public CCTouchDelegate
{
public:
    // Returning true claims the touch; otherwise the dispatcher would not send this delegate the
    // later end.
    bool ccTouchBegan(CCTouch* pTouch, CCEvent*) override
    {
        inView = pTouch->getLocationInView();
        inGL = pTouch->getLocation();
        return true;
    }
    void ccTouchEnded(CCTouch* pTouch, CCEvent*) override { delta = pTouch->getDelta(); }

    CCPoint inView;
    CCPoint inGL;
    CCPoint delta;
};

// A surface of 320 x 480 pixels showing a 160 x 240 design area: two pixels a point.
class TouchPathTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_HEADLESS_GL(gl);
        CCEGLView* view = CCEGLView::sharedOpenGLView();
        view->setFrameSize(320, 480);
        CCDirector::sharedDirector()->setOpenGLView(view);
        view->setDesignResolutionSize(160, 240, kResolutionShowAll);
        CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(finger, 0, true);
    }

    void TearDown() override
    {
        // GoogleTest runs TearDown even if SetUp stopped early, and without a ready surface there
        // is no registration to undo. The finger comes from the fixture's own new, so it is
        // released either way.
        if (gl.ready())
        {
            CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(finger);
            testkit::purgeEngine();
            CCDirectorCaller::destroy();
        }
        finger->release();
    }

    testkit::HeadlessGL gl{320, 480};
    Finger* finger = new Finger();
};

// At two pixels a point, (100, 300) is (50, 150) in the view. GL counts y from the bottom, giving
// 240 - 150 = 90. The end at (110, 290) is (55, 95) in GL, hence a delta of (5, 5).
TEST_F(TouchPathTest, PixelTouchArrivesAtItsDesignPointInViewAndGLCoordinates)
{
    gl.surface().touchesBegan({{1, 100.0f, 300.0f}});
    gl.surface().touchesEnded({{1, 110.0f, 290.0f}});

    EXPECT_TRUE(CCPoint(50, 150).equals(finger->inView));
    // The conversion runs through the inverse of the 3D projection in single precision.
    EXPECT_NEAR(50.0f, finger->inGL.x, kGLTolerance);
    EXPECT_NEAR(90.0f, finger->inGL.y, kGLTolerance);
    EXPECT_NEAR(5.0f, finger->delta.x, kGLTolerance);
    EXPECT_NEAR(5.0f, finger->delta.y, kGLTolerance);
}

TEST_F(TouchPathTest, DirectorSwitchingDispatchOffDropsTheTouch)
{
    CCDirector::sharedDirector()->getTouchDispatcher()->setDispatchEvents(false);
    gl.surface().touchesBegan({{1, 100.0f, 300.0f}});
    gl.surface().touchesEnded({{1, 100.0f, 300.0f}});

    EXPECT_TRUE(CCPointZero.equals(finger->inView));
}

// Has its own setup because the director must end in mid-test, while the delegate is still
// registered.
TEST(TouchPathAfterDirectorTest, TouchesAfterTheDirectorEndedReachNoDispatcher)
{
    testkit::HeadlessGL gl{320, 480};
    REQUIRE_HEADLESS_GL(gl);
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    view->setFrameSize(320, 480);
    CCDirector::sharedDirector()->setOpenGLView(view);
    Finger* finger = new Finger();
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(finger, 0, true);
    testkit::purgeEngine();
    CCDirectorCaller::destroy();

    gl.surface().touchesBegan({{1, 100.0f, 300.0f}});
    gl.surface().touchesEnded({{1, 110.0f, 290.0f}});
    EXPECT_TRUE(CCPointZero.equals(finger->inView));
    EXPECT_TRUE(CCPointZero.equals(finger->delta));
    finger->release();
}

} // namespace
