#ifndef TESTS_SCRIPTING_BINDINGS_SCRIPTSCENETEST_H
#define TESTS_SCRIPTING_BINDINGS_SCRIPTSCENETEST_H

#include <string>
#include <vector>

#include "CCDirector.h"
#include "FixedStepClock.h"
#include "HeadlessGL.h"
#include "LuaTestKit.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "tolua++.h"

namespace testkit {

using Args = std::vector<std::string>;

// A Lua engine over a running scene driven by the fixed clock. Scripts find the director as
// "director", its running scene as "scene" and its scheduler as "scheduler", and a function
// "record" that appends its arguments to the table "calls".
class ScriptSceneTest : public LuaStackTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // One frame of the director after the clock moved by that much.
    void frame(double seconds = FixedStepClock::kFrame);
    void frames(int count);

    int callCount();
    // The arguments of the call with that index, counting from 1.
    Args argsOf(int call);
    void clearCalls();

    // The engine object a script global holds, or null.
    template <class T>
    T* global(const char* name)
    {
        lua_getglobal(L(), name);
        T* object = static_cast<T*>(tolua_tousertype(L(), -1, nullptr));
        lua_pop(L(), 1);
        return object;
    }

    // Whether a handler id still names a function.
    bool handlerAlive(int handler);

    FixedStepClock clock;
    engine2d::CCDirector* director = nullptr;
    engine2d::CCScene* scene = nullptr;
};

// The same over a headless surface of 320 x 480 pixels showing a 160 x 240 design area, so
// a touch at the surface pixel (x, y) is at the GL point (x / 2, 240 - y / 2); touches are
// injected on the surface. Skips when there is no GL.
class ScriptSurfaceTest : public ScriptSceneTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    void tap(int finger, float x, float y);

    HeadlessGL gl{320, 480};
};

} // namespace testkit

#endif
