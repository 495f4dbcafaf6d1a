/*
 * Drives a scroll view with simulated fingers and stepped frames, then checks the offset, zoom and
 * pixels that result. The gesture tests build a view with addView, feed it touches through down,
 * move and up, and step frames so that flings, bounces and tweens can run. A recording delegate
 * collects what the view reports on the way, which lets a test judge the positions between start
 * and end and not just the last one. The remaining tests skip the gestures and call the view
 * directly to check touch registration, script handlers, visibility, container replacement and
 * clipping.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "CCDirector.h"
#include "GLCallRecorder.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "TouchScreenTest.h"
#include "effects/CCGrid3D.h"
#include "layers_scenes_transitions_nodes/CCLayerColor.h"
#include "platform/linux/CCDevice.h"
#include "support/CCPointExtension.h"
#include "touch_dispatcher/CCTargetedTouchHandler.h"
#include "touch_dispatcher/CCTouch.h"
#include "touch_dispatcher/CCTouchDispatcher.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// Notes every offset and zoom the view reports.
class RecordingScrollDelegate : public CCScrollViewDelegate
{
public:
    // Each report is appended, so a value that lasted for a single frame can still be checked
    // after the view has moved on.
    void scrollViewDidScroll(CCScrollView* view) override { offsets.push_back(view->getContentOffset()); }
    void scrollViewDidZoom(CCScrollView* view) override { zooms.push_back(view->getZoomScale()); }

    std::vector<CCPoint> offsets;
    std::vector<float> zooms;
};

// The drag threshold of 7/160 inch in points on this screen (one point per pixel).
float thresholdInPoints()
{
    // At 160 dpi this gives 7 points. Tests that stop just short of the threshold or just past it
    // add to this value, so they do not depend on the screen's density.
    return 7.0f / 160.0f * static_cast<float>(CCDevice::getDPI());
}

class ScrollViewTest : public testkit::TouchScreenTest
{
protected:
    // A view of 200 by 200 points at (60, 140) over a container of the given size.
    CCScrollView* addView(CCSize contentSize, CCScrollViewDirection direction)
    {
        CCScrollView* scroll = CCScrollView::create(CCSizeMake(200, 200));
        scroll->setPosition(ccp(kViewX, kViewY));
        scroll->setDirection(direction);
        scroll->setContentSize(contentSize);
        // The delegate is attached after the sizes are set, so nothing reported during that part
        // of the setup ends up in its lists.
        scroll->setDelegate(&delegate);
        scene->addChild(scroll);
        return scroll;
    }

    // Puts a finger down at the view's centre and drags it far enough to start moving.
    void startDrag(float dy)
    {
        down(0, kCentreX, kCentreY);
        // One point past the threshold starts the drag but scrolls nothing, because the view
        // counts this move as zero. Only the next move, by dy, shifts the content. A negative dy
        // still begins with this upward move and then comes back down.
        move(0, kCentreX, kCentreY + thresholdInPoints() + 1.0f);
        move(0, kCentreX, kCentreY + thresholdInPoints() + 1.0f + dy);
    }

    static constexpr float kViewX = 60.0f;
    static constexpr float kViewY = 140.0f;
    // The centre is the view's corner plus half of its 200 points: 60 + 100 and 140 + 100.
    static constexpr float kCentreX = 160.0f;
    static constexpr float kCentreY = 240.0f;

    // The view is handed this object's address, so it is a fixture member and outlives the body of
    // the test.
    RecordingScrollDelegate delegate;
};

TEST_F(ScrollViewTest, ShortDragDoesNotScrollAndTheFirstRealMoveCountsAsZero)
{
    CCScrollView* scroll = addView(CCSizeMake(200, 1000), kCCScrollViewDirectionVertical);
    // With 1000 points of content in a 200-point view the offset runs from -800 to 0. Starting at
    // -400 keeps both edges out of reach, so no limit can hide a wrong distance.
    scroll->setContentOffset(ccp(0, -400));
    const float threshold = thresholdInPoints();

    down(0, kCentreX, kCentreY);
    move(0, kCentreX, kCentreY + threshold - 0.5f);
    EXPECT_FALSE(scroll->isTouchMoved());
    EXPECT_FLOAT_EQ(-400.0f, scroll->getContentOffset().y);

    move(0, kCentreX, kCentreY + threshold + 0.5f);
    EXPECT_TRUE(scroll->isTouchMoved());
    EXPECT_FLOAT_EQ(-400.0f, scroll->getContentOffset().y) << "the move that passes the threshold is zero";

    // Measured from the move that passed the threshold, the finger has gone 10.5 - 0.5 = 10
    // points, which takes the offset from -400 to -390.
    move(0, kCentreX, kCentreY + threshold + 10.5f);
    EXPECT_FLOAT_EQ(-390.0f, scroll->getContentOffset().y);
    up(0, kCentreX, kCentreY + threshold + 10.5f);
}

TEST_F(ScrollViewTest, VerticalViewIgnoresHorizontalMovement)
{
    CCScrollView* scroll = addView(CCSizeMake(1000, 1000), kCCScrollViewDirectionVertical);
    scroll->setContentOffset(ccp(-400, -400));

    down(0, kCentreX, kCentreY);
    // The content is wider than the view, so it has room to move sideways. Only the direction
    // setting can hold it still here.
    move(0, kCentreX + 60.0f, kCentreY);
    EXPECT_FALSE(scroll->isTouchMoved()) << "sideways travel does not count towards the threshold";

    move(0, kCentreX + 60.0f, kCentreY + 30.0f);
    move(0, kCentreX + 90.0f, kCentreY + 60.0f);
    // The move to +30 passes the threshold and counts as zero, and the move to +60 adds 30, giving
    // -370. The 30 points of sideways travel in that last move leave x at -400.
    EXPECT_TRUE(scroll->getContentOffset().equals(ccp(-400, -370)));
    up(0, kCentreX + 90.0f, kCentreY + 60.0f);
}

TEST_F(ScrollViewTest, ReleasedFlingDeceleratesByAFixedFactorEachFrameUntilItCrawls)
{
    CCScrollView* scroll = addView(CCSizeMake(200, 2000), kCCScrollViewDirectionVertical);
    scroll->setContentOffset(ccp(0, -1500));
    startDrag(40.0f);
    // The finger lifts at a different height from its last move. The offset is still -1500 + 40 =
    // -1460, so the lift adds no distance, and the fling starts from the 40 points of the last
    // move.
    up(0, kCentreX, kCentreY + 100.0f);
    ASSERT_FLOAT_EQ(-1460.0f, scroll->getContentOffset().y);

    std::vector<float> steps;
    float last = scroll->getContentOffset().y;
    for (int i = 0; i < 100; ++i)
    {
        frame();
        const float now = scroll->getContentOffset().y;
        // Frames without movement are left out, so the number of steps is the length of the fling
        // even though the loop runs on to 100 frames.
        if (now != last)
        {
            steps.push_back(now - last);
        }
        last = now;
    }
    // 40 × 0.95^k points per frame while a step is above one point.
    ASSERT_EQ(72u, steps.size());
    EXPECT_NEAR(40.0f, steps[0], 1e-3);
    for (size_t k = 1; k < steps.size(); ++k)
    {
        // Steps are differences between float offsets in the hundreds or above, so rounding shows
        // most in the ratios of the smallest ones. That is why the tolerance is wider than exact
        // float comparison.
        EXPECT_NEAR(0.95f, steps[k] / steps[k - 1], 5e-4) << "step " << k;
    }
    EXPECT_FALSE(scroll->isDragging());
}

TEST_F(ScrollViewTest, FlingPastTheEdgeOvershootsByAtMostTheInsetAndBouncesBack)
{
    CCScrollView* scroll = addView(CCSizeMake(200, 400), kCCScrollViewDirectionVertical);
    scroll->setContentOffset(ccp(0, -20));
    // The offset may rest between -200 and 0. Starting 20 points from the upper limit, a 50-point
    // drag crosses it and leaves a fling that pushes on towards the inset.
    startDrag(50.0f);
    up(0, kCentreX, kCentreY + 100.0f);

    // The inset is a fifth of the view's height, 40 points here.
    const float inset = 0.2f * 200.0f;
    float highest = scroll->getContentOffset().y;
    int framesAtTop = 0;
    // The frame limit ends the loop if the content never reaches the inset, so a broken fling
    // fails the check below and does not hang the test.
    while (scroll->getContentOffset().y < inset && framesAtTop < 60)
    {
        frame();
        highest = std::max(highest, scroll->getContentOffset().y);
        ++framesAtTop;
    }
    EXPECT_FLOAT_EQ(inset, highest) << "the container stops at the inset";

    int framesBack = 0;
    while (scroll->getContentOffset().y != 0.0f && framesBack < 60)
    {
        frame();
        EXPECT_LE(scroll->getContentOffset().y, inset);
        ++framesBack;
    }
    EXPECT_FLOAT_EQ(0.0f, scroll->getContentOffset().y);
    // The bounce takes 0.15 s; a frame starts the action and one more absorbs the
    // rounding of the summed frame times.
    EXPECT_LE(framesBack * testkit::FixedStepClock::kFrame, 0.15 + 2 * testkit::FixedStepClock::kFrame);
    // A few more frames show that nothing left over from the fling or the bounce moves the content
    // again.
    frames(3);
    EXPECT_FLOAT_EQ(0.0f, scroll->getContentOffset().y);
}

TEST_F(ScrollViewTest, ViewThatDoesNotBounceNeverShowsBeyondItsLimits)
{
    CCScrollView* scroll = addView(CCSizeMake(200, 400), kCCScrollViewDirectionVertical);
    scroll->setBounceable(false);
    scroll->setContentOffset(ccp(0, 500));
    EXPECT_FLOAT_EQ(0.0f, scroll->getContentOffset().y) << "clamped when set directly";
    // From -60 the first drag reaches -10, and the longer move after it would carry the content
    // past 0. The second gesture then pushes the other way, and its fling heads for the lower
    // limit of 200 - 400 = -200.
    scroll->setContentOffset(ccp(0, -60));

    startDrag(50.0f);
    move(0, kCentreX, kCentreY + 150.0f);
    up(0, kCentreX, kCentreY + 150.0f);
    startDrag(-50.0f);
    move(0, kCentreX, kCentreY - 150.0f);
    up(0, kCentreX, kCentreY - 150.0f);
    frames(60);

    // Without this check an empty list would let the loop below pass without testing anything.
    ASSERT_FALSE(delegate.offsets.empty());
    for (const CCPoint& offset : delegate.offsets)
    {
        EXPECT_LE(offset.y, 0.0f);
        EXPECT_GE(offset.y, -200.0f);
    }
}

TEST_F(ScrollViewTest, PinchZoomsAboutTheFingersWithinTheScaleLimits)
{
    CCScrollView* scroll = addView(CCSizeMake(400, 400), kCCScrollViewDirectionBoth);
    scroll->setMinScale(0.5f);
    scroll->setMaxScale(2.0f);
    const CCPoint midpoint = ccp(160, 240);
    // The point under the midpoint is remembered in container coordinates before the pinch.
    // Converting it back afterwards shows whether the zoom kept it in place on the screen.
    const CCPoint pinnedInContainer = scroll->getContainer()->convertToNodeSpace(midpoint);

    down(0, 110, 240);
    down(1, 210, 240);
    EXPECT_FALSE(scroll->isDragging()) << "two fingers pinch";
    // The fingers start 100 points apart and are now 150 apart, so the scale is 1.5. The point
    // that stays fixed is the midpoint at the start, x = 160, not the new one at 185.
    move(1, 260, 240);
    EXPECT_FLOAT_EQ(1.5f, scroll->getZoomScale());
    const CCPoint pinnedNow = scroll->getContainer()->convertToWorldSpace(pinnedInContainer);
    EXPECT_NEAR(midpoint.x, pinnedNow.x, 1e-3);
    EXPECT_NEAR(midpoint.y, pinnedNow.y, 1e-3);
    ASSERT_FALSE(delegate.zooms.empty());

    // A distance of 209 points would ask for 2.09, which the maximum cuts to 2.
    move(1, 319, 240);
    EXPECT_FLOAT_EQ(2.0f, scroll->getZoomScale()) << "held at the maximum scale";
    up(1, 319, 240);
    up(0, 110, 240);
    EXPECT_FALSE(scroll->isDragging());
}

TEST_F(ScrollViewTest, FingersThatStartOnOneSpotDoNotZoom)
{
    CCScrollView* scroll = addView(CCSizeMake(400, 400), kCCScrollViewDirectionBoth);
    scroll->setMaxScale(2.0f);
    down(0, 160, 240);
    // The starting distance is zero, so the ratio of new to old distance has no usable value.
    // Scale and offset must both stay as they were.
    down(1, 160, 240);
    move(1, 220, 240);
    EXPECT_FLOAT_EQ(1.0f, scroll->getZoomScale());
    EXPECT_TRUE(scroll->getContentOffset().equals(ccp(0, 0)));
    up(1, 220, 240);
    up(0, 160, 240);
}

TEST_F(ScrollViewTest, AnimatedZoomTweensToTheScaleInAFixedDuration)
{
    CCScrollView* scroll = addView(CCSizeMake(400, 400), kCCScrollViewDirectionBoth);
    scroll->setMaxScale(3.0f);
    scroll->setZoomScale(3.0f, true);
    EXPECT_FLOAT_EQ(1.0f, scroll->getZoomScale()) << "nothing changes before the next frame";

    frames(11);
    EXPECT_FLOAT_EQ(3.0f, scroll->getZoomScale());
    // Several reports in rising order, the first already above 1, show that the scale grows over
    // the frames and does not jump at the end.
    ASSERT_GE(delegate.zooms.size(), 5u);
    EXPECT_TRUE(std::is_sorted(delegate.zooms.begin(), delegate.zooms.end()));
    EXPECT_GT(delegate.zooms.front(), 1.0f);

    scroll->setZoomScaleInDuration(1.0f, 0.0f);
    EXPECT_FLOAT_EQ(1.0f, scroll->getZoomScale()) << "no duration sets the scale at once";
}

TEST_F(ScrollViewTest, TouchesTheViewCannotTakeAreRefused)
{
    CCScrollView* scroll = addView(CCSizeMake(400, 400), kCCScrollViewDirectionBoth);
    auto touchAt = [](int id, float x, float y) {
        CCTouch* touch = new CCTouch();
        // Touches count y from the top of the screen while the test counts from the bottom, hence
        // the subtraction.
        touch->setTouchInfo(id, x, static_cast<float>(kHeight) - y);
        touch->autorelease();
        return touch;
    };

    EXPECT_FALSE(scroll->ccTouchBegan(touchAt(1, 20, 240), nullptr)) << "outside the view";
    EXPECT_TRUE(scroll->ccTouchBegan(touchAt(2, 100, 200), nullptr));
    EXPECT_TRUE(scroll->ccTouchBegan(touchAt(3, 200, 300), nullptr));
    EXPECT_FALSE(scroll->ccTouchBegan(touchAt(4, 150, 250), nullptr)) << "a third finger";
    // Switching touch off and on makes the view forget the two fingers it holds. The next touch is
    // then accepted as a first finger and can drag.
    scroll->setTouchEnabled(false);
    scroll->setTouchEnabled(true);

    CCTouch* dragging = touchAt(5, 160, 240);
    ASSERT_TRUE(scroll->ccTouchBegan(dragging, nullptr));
    // The same touch object is moved, since the view follows the touch it accepted. The 60 points
    // upwards are enough to start a drag, after which a second finger can no longer turn it into a
    // pinch.
    dragging->setTouchInfo(5, 160, static_cast<float>(kHeight) - 300);
    scroll->ccTouchMoved(dragging, nullptr);
    ASSERT_TRUE(scroll->isTouchMoved());
    EXPECT_FALSE(scroll->ccTouchBegan(touchAt(6, 100, 200), nullptr)) << "a second finger after movement";
    scroll->ccTouchEnded(dragging, nullptr);
    EXPECT_FALSE(scroll->isDragging());
}

TEST_F(ScrollViewTest, NestedClippingViewsDrawOnlyWhereBothRectanglesMeet)
{
    CCScrollView* outer = CCScrollView::create(CCSizeMake(200, 200));
    outer->setPosition(ccp(10, 10));
    scene->addChild(outer);
    CCScrollView* inner = CCScrollView::create(CCSizeMake(100, 100));
    inner->setPosition(ccp(150, 150));
    outer->addChild(inner);
    inner->addChild(CCLayerColor::create(ccc4(255, 0, 0, 255), 300, 300));

    // The recorder is created after the tree is built, just before the frame whose calls are
    // checked.
    testkit::GLCallRecorder recorder;
    seenFrame();
    std::vector<std::vector<double>> scissors;
    for (const testkit::GLCall& call : recorder.callsNamed("Scissor"))
    {
        scissors.push_back(call.args);
    }
    // The inner view's corner lies at 10 + 150 = 160 on both axes and it would reach 260, but the
    // outer view ends at 210, which leaves 50 by 50. The third call gives the outer rectangle back
    // for whatever is drawn after the inner view.
    const std::vector<std::vector<double>> expected = {
        {10, 10, 200, 200},   // the outer view
        {160, 160, 50, 50},   // the inner view within it
        {10, 10, 200, 200},   // the outer view's again
    };
    EXPECT_EQ(expected, scissors);
    EXPECT_EQ(1u, recorder.count("Enable", GL_SCISSOR_TEST));
    EXPECT_EQ(1u, recorder.count("Disable", GL_SCISSOR_TEST));
    EXPECT_FALSE(view->isScissorEnabled());

    EXPECT_EQ(255, gl.pixel(185, 185).r) << "inside both";
    EXPECT_EQ(0, gl.pixel(230, 185).r) << "inside the inner view only";
    EXPECT_EQ(0, gl.pixel(185, 230).r) << "inside the inner view only";
}

TEST_F(ScrollViewTest, ViewDrawnThroughAGridStillClipsToItsRectangle)
{
    // Under a moved parent, as the views of a screen usually are.
    CCNode* parent = CCNode::create();
    parent->setPosition(ccp(40, 100));
    scene->addChild(parent);
    CCScrollView* scroll = CCScrollView::create(CCSizeMake(200, 200));
    // Taking the parent's position off puts the view at (60, 140) on the screen, covering x from
    // 60 to 260 and y from 140 to 340. The 300-point layer reaches beyond both far edges, so there
    // is content to clip.
    scroll->setPosition(ccp(kViewX - 40, kViewY - 100));
    parent->addChild(scroll);
    scroll->addChild(CCLayerColor::create(ccc4(255, 0, 0, 255), 300, 300));
    CCGrid3D* grid = CCGrid3D::create(CCSizeMake(4, 4));
    ASSERT_NE(nullptr, grid);
    scroll->setGrid(grid);
    grid->setActive(true);

    seenFrame();
    EXPECT_EQ(255, gl.pixel(70, 150).r) << "inside the view, near its bottom-left corner";
    EXPECT_EQ(255, gl.pixel(250, 330).r) << "inside the view, near its top-right corner";
    EXPECT_EQ(0, gl.pixel(290, 200).r) << "content beyond the view's right edge";
    EXPECT_EQ(0, gl.pixel(100, 350).r) << "content beyond the view's top edge";
}

TEST_F(ScrollViewTest, ViewRectFollowsAncestorScaleAndMirroring)
{
    CCNode* parent = CCNode::create();
    parent->setScale(2.0f);
    parent->setPosition(ccp(20, 30));
    scene->addChild(parent);
    CCScrollView* scroll = CCScrollView::create(CCSizeMake(50, 40));
    scroll->setPosition(ccp(5, 5));
    parent->addChild(scroll);
    // The corner is at 20 + 2 × 5 = 30 and 30 + 2 × 5 = 40, and the size doubles from 50 by 40 to
    // 100 by 80.
    EXPECT_TRUE(scroll->getViewRect().equals(CCRect(30, 40, 100, 80)));

    // Mirrored about its centre, the view covers the same area.
    scroll->setScaleX(-1.0f);
    EXPECT_TRUE(scroll->getViewRect().equals(CCRect(30, 40, 100, 80)));
}

TEST_F(ScrollViewTest, SwallowFlagTakesEffectAtTheNextRegistration)
{
    CCScrollView* scroll = addView(CCSizeMake(400, 400), kCCScrollViewDirectionBoth);
    CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
    auto swallows = [&]() {
        // The handler is looked up anew on each call, because registering again may replace it.
        // The cast gives null for a handler of another kind, which counts as a failure and returns
        // false.
        CCTargetedTouchHandler* handler = dynamic_cast<CCTargetedTouchHandler*>(dispatcher->findHandler(scroll));
        EXPECT_NE(nullptr, handler);
        return handler && handler->isSwallowsTouches();
    };
    EXPECT_FALSE(swallows());

    scroll->setSwallowsTouches(true);
    EXPECT_FALSE(swallows());
    scroll->setTouchEnabled(false);
    scroll->setTouchEnabled(true);
    EXPECT_TRUE(swallows());
}

TEST_F(ScrollViewTest, ScriptHandlerMapKeepsTheLastHandlerPerType)
{
    CCScrollView* scroll = CCScrollView::create();
    scroll->registerScriptHandler(11, kScrollViewScroll);
    scroll->registerScriptHandler(12, kScrollViewScroll);
    scroll->registerScriptHandler(13, kScrollViewZoom);
    EXPECT_EQ(12, scroll->getScriptHandler(kScrollViewScroll));
    EXPECT_EQ(13, scroll->getScriptHandler(kScrollViewZoom));
    // Zero stands for no handler, both for a type that was never registered and for one that was
    // removed.
    EXPECT_EQ(0, scroll->getScriptHandler(kTableCellTouched));
    scroll->unregisterScriptHandler(kScrollViewScroll);
    EXPECT_EQ(0, scroll->getScriptHandler(kScrollViewScroll));
}

TEST_F(ScrollViewTest, NewContainerReplacesEveryChild)
{
    CCScrollView* scroll = addView(CCSizeMake(400, 400), kCCScrollViewDirectionBoth);
    CCNode* first = scroll->getContainer();
    // A null container is ignored and the current one stays.
    scroll->setContainer(nullptr);
    EXPECT_EQ(first, scroll->getContainer());

    CCNode* container = CCNode::create();
    container->setAnchorPoint(ccp(0.5f, 0.5f));
    // The size is set before the handover, because the view takes its own content size from the
    // new container.
    container->setContentSize(CCSizeMake(600, 300));
    scroll->setContainer(container);
    EXPECT_EQ(container, scroll->getContainer());
    ASSERT_EQ(1u, scroll->getChildrenCount());
    EXPECT_EQ(nullptr, first->getParent());
    EXPECT_TRUE(container->getAnchorPoint().equals(ccp(0, 0)));
    EXPECT_TRUE(scroll->getContentSize().equals(CCSizeMake(600, 300)));
    // The smallest offset is the view's size minus the content's: 200 - 600 = -400 and 200 - 300 =
    // -100.
    EXPECT_TRUE(scroll->minContainerOffset().equals(ccp(-400, -100)));
}

TEST_F(ScrollViewTest, ChildrenGoIntoTheContainerAndVisibilityFollowsTheOffset)
{
    CCScrollView* scroll = addView(CCSizeMake(1000, 1000), kCCScrollViewDirectionBoth);
    CCNode* child = CCNode::create();
    child->setContentSize(CCSizeMake(50, 50));
    child->setPosition(ccp(500, 500));
    scroll->addChild(child, 3, 7);
    EXPECT_EQ(scroll->getContainer(), child->getParent());
    EXPECT_EQ(7, child->getTag());
    // At offset 0 the view shows container points 0 to 200, and the child starts at 500. Offset
    // -400 shows 400 to 600 and so includes it, while -800 shows 800 to 1000 and has passed it.
    EXPECT_FALSE(scroll->isNodeVisible(child));

    scroll->setContentOffset(ccp(-400, -400));
    EXPECT_TRUE(scroll->isNodeVisible(child));
    scroll->setContentOffset(ccp(-800, -800));
    EXPECT_FALSE(scroll->isNodeVisible(child));
}

} // namespace
