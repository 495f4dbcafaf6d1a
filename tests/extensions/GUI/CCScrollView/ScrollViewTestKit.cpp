/*
 * Gives tests a running scene on a GL view, with fingers and time under their control. Touches go
 * straight into the GL view's handlers, and time moves only when a test asks for a frame. Fingers
 * still down are remembered so that TearDown can cancel them before the engine is purged.
 */
#include "ScrollViewTestKit.h"

#include <vector>

#include "CCDirector.h"
#include "EngineReset.h"
#include "platform/linux/CCDirectorCaller.h"

using namespace engine2d;

namespace scrolltest {

void ScreenFixture::SetUp()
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

void ScreenFixture::TearDown()
{
    // The GL view's touch slots are process-wide: free every finger a test left down.
    std::vector<int> fingers(m_fingersDown.begin(), m_fingersDown.end());
    for (int finger : fingers)
    {
        cancel(finger, 0.0f, 0.0f);
    }
    // The view can be null if SetUp stopped before fetching it, and then there is no engine to
    // purge.
    if (view)
    {
        testkit::purgeEngine();
        CCDirectorCaller::destroy();
    }
}

void ScreenFixture::down(int finger, float x, float y)
{
    int id = finger;
    float xs = x;
    // Tests count y upwards from the bottom of the screen, while the GL view counts downwards from
    // the top.
    float ys = kHeight - y;
    m_fingersDown.insert(finger);
    view->handleTouchesBegin(1, &id, &xs, &ys);
}

void ScreenFixture::move(int finger, float x, float y)
{
    int id = finger;
    float xs = x;
    float ys = kHeight - y;
    view->handleTouchesMove(1, &id, &xs, &ys);
}

void ScreenFixture::up(int finger, float x, float y)
{
    int id = finger;
    float xs = x;
    float ys = kHeight - y;
    m_fingersDown.erase(finger);
    view->handleTouchesEnd(1, &id, &xs, &ys);
}

void ScreenFixture::cancel(int finger, float x, float y)
{
    int id = finger;
    float xs = x;
    float ys = kHeight - y;
    m_fingersDown.erase(finger);
    view->handleTouchesCancel(1, &id, &xs, &ys);
}

void ScreenFixture::frame()
{
    // The clock advances first, so the main loop sees one step of elapsed time.
    clock.step();
    CCDirector::sharedDirector()->mainLoop();
}

void ScreenFixture::frames(int count)
{
    for (int i = 0; i < count; ++i)
    {
        frame();
    }
}

} // namespace scrolltest
