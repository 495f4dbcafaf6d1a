#ifndef TESTS_SCRIPTING_ACTIONSCRIPTTEST_H
#define TESTS_SCRIPTING_ACTIONSCRIPTTEST_H

#include <string>

#include "CCDirector.h"
#include "FixedStepClock.h"
#include "LuaTestKit.h"
#include "base_nodes/CCNodeRGBA.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

namespace testkit {

// A running scene driven by the fixed clock, with a colour node in it that scripts know as
// the global "node" (and the scene as "scene").
class ActionScriptTest : public LuaStackTest
{
protected:
    void SetUp() override;

    // One frame of 1/60 s.
    void frame();
    // Runs the action the script expression makes on the node and steps until the node runs
    // no action; the frames that took, or -1 when the action is still running after maxFrames.
    int runToEnd(const std::string& actionExpression, int maxFrames);

    FixedStepClock clock;
    engine2d::CCDirector* director = nullptr;
    engine2d::CCScene* scene = nullptr;
    engine2d::CCNodeRGBA* node = nullptr;
};

} // namespace testkit

#endif
