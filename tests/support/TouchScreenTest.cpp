/*
 * Runs a director on a headless surface and feeds touches straight into the GL view. Putting a
 * finger down records it in m_fingersDown, and lifting or cancelling removes it, so TearDown can
 * cancel what a test left pressed. Each frame steps the clock before the director runs.
 */
#include "TouchScreenTest.h"

#include <vector>

#include "CCDirector.h"
#include "DirectorFrame.h"
#include "EngineReset.h"
#include "platform/linux/CCDirectorCaller.h"

using namespace engine2d;

namespace testkit {

void TouchScreenTest::SetUp()
{
    REQUIRE_HEADLESS_GL(gl);
    view = CCEGLView::sharedOpenGLView();
    view->setFrameSize(kWidth, kHeight);
    CCDirector* director = CCDirector::sharedDirector();
    director->setOpenGLView(view);
    // The flat projection converts touches to points exactly.
    director->setProjection(kCCDirectorProjection2D);
    scene = CCScene::create();
    director->runWithScene(scene);
    frame();
}

void TouchScreenTest::TearDown()
{
    // Needs the view and its touch targets, so it precedes the purge.
    liftAllFingers();
    // The view stays null when SetUp ended before assigning it; then there is nothing to purge.
    if (view)
    {
        purgeEngine();
        CCDirectorCaller::destroy();
    }
}

void TouchScreenTest::down(int finger, float x, float y)
{
    int id = finger;
    float xs = x;
    // The view's raw touch entries count y from the top: GL y 100 becomes 480 - 100 = 380.
    float ys = kHeight - y;
    m_fingersDown.insert(finger);
    view->handleTouchesBegin(1, &id, &xs, &ys);
}

void TouchScreenTest::move(int finger, float x, float y)
{
    int id = finger;
    float xs = x;
    float ys = kHeight - y;
    view->handleTouchesMove(1, &id, &xs, &ys);
}

void TouchScreenTest::up(int finger, float x, float y)
{
    int id = finger;
    float xs = x;
    float ys = kHeight - y;
    m_fingersDown.erase(finger);
    view->handleTouchesEnd(1, &id, &xs, &ys);
}

void TouchScreenTest::cancel(int finger, float x, float y)
{
    int id = finger;
    float xs = x;
    float ys = kHeight - y;
    m_fingersDown.erase(finger);
    view->handleTouchesCancel(1, &id, &xs, &ys);
}

void TouchScreenTest::liftAllFingers()
{
    // Works on a copy, since cancel erases from the set during the loop.
    std::vector<int> fingers(m_fingersDown.begin(), m_fingersDown.end());
    for (int finger : fingers)
    {
        cancel(finger, 0.0f, 0.0f);
    }
}

void TouchScreenTest::frame()
{
    clock.step();
    runDirectorFrame(false);
}

void TouchScreenTest::seenFrame()
{
    clock.step();
    runDirectorFrame(true);
}

void TouchScreenTest::frames(int count)
{
    for (int i = 0; i < count; ++i)
    {
        frame();
    }
}

} // namespace testkit
