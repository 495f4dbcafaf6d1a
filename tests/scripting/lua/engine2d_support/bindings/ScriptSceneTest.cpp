/*
 * Sets up a running scene for script tests and reads back what their scripts recorded. SetUp runs
 * the prelude that defines record and calls; frame moves the clock before it runs the director,
 * and callCount and argsOf query the calls table through Lua. ScriptSurfaceTest adds a view, and
 * tap sends touches to its surface.
 */
#include "ScriptSceneTest.h"

#include "platform/linux/AccelerometerDispatcher.h"
#include "platform/linux/CCDirectorCaller.h"
#include "platform/linux/CCEGLView.h"
#include "tolua_fix.h"

using namespace engine2d;

namespace testkit {

namespace {

// select('#', ...) counts nil arguments too, so argsOf can unpack up to n without losing trailing
// nils.
const char* const kPrelude =
    "calls = {} function record(...) calls[#calls + 1] = {n = select('#', ...), ...} end "
    "director = CCDirector:sharedDirector() scene = director:getRunningScene() "
    "scheduler = director:getScheduler()";

} // namespace

void ScriptSceneTest::SetUp()
{
    LuaStackTest::SetUp();
    director = CCDirector::sharedDirector();
    scene = CCScene::create();
    director->runWithScene(scene);
    // The scene becomes the running one during a main loop pass, so the prelude's getRunningScene
    // needs this frame first.
    frame();
    EXPECT_EQ(0, engine()->executeString(kPrelude));
}

void ScriptSceneTest::TearDown()
{
    AccelerometerDispatcher::sharedAccelerometerDispather()->addDelegate(nullptr);
    LuaStackTest::TearDown();
}

void ScriptSceneTest::frame(double seconds)
{
    clock.advance(seconds);
    director->mainLoop();
}

void ScriptSceneTest::frames(int count)
{
    for (int i = 0; i < count; ++i)
    {
        frame();
    }
}

int ScriptSceneTest::callCount()
{
    return std::stoi(runChunk("return #calls").at(0));
}

Args ScriptSceneTest::argsOf(int call)
{
    return runChunk("local c = calls[" + std::to_string(call) + "] return unpack(c, 1, c.n)");
}

void ScriptSceneTest::clearCalls()
{
    EXPECT_EQ(0, engine()->executeString("calls = {}"));
}

bool ScriptSceneTest::handlerAlive(int handler)
{
    toluafix_get_function_by_refid(L(), handler);
    const bool alive = lua_isfunction(L(), -1);
    lua_pop(L(), 1);
    return alive;
}

void ScriptSurfaceTest::SetUp()
{
    ScriptSceneTest::SetUp();
    // TearDown still runs after a skip, so it checks gl.ready() again before destroying the
    // director.
    if (!gl.ready())
    {
        GTEST_SKIP() << "no headless GLES2 context";
    }
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    view->setFrameSize(320, 480);
    director->setOpenGLView(view);
    view->setDesignResolutionSize(160, 240, kResolutionShowAll);
}

void ScriptSurfaceTest::TearDown()
{
    ScriptSceneTest::TearDown();
    if (gl.ready())
    {
        CCDirectorCaller::destroy();
    }
}

void ScriptSurfaceTest::tap(int finger, float x, float y)
{
    gl.surface().touchesBegan({{finger, x, y}});
    gl.surface().touchesEnded({{finger, x, y}});
}

} // namespace testkit
