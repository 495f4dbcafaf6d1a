/*
 * Starts a scene under a fixed-step clock and counts how many frames an action written as a Lua
 * expression runs on the node.
 */
#include "ActionScriptTest.h"

using namespace engine2d;

namespace testkit {

void ActionScriptTest::SetUp()
{
    LuaStackTest::SetUp();
    director = CCDirector::sharedDirector();
    scene = CCScene::create();
    director->runWithScene(scene);
    frame();
    node = CCNodeRGBA::create();
    scene->addChild(node);
    setGlobalObject("node", node, "CCNodeRGBA");
    setGlobalObject("scene", scene, "CCNode");
}

void ActionScriptTest::frame()
{
    clock.step();
    director->mainLoop();
}

int ActionScriptTest::runToEnd(const std::string& actionExpression, int maxFrames)
{
    if (runChunk("node:runAction(" + actionExpression + ") return true") != std::vector<std::string>{"true"})
        return -1;
    // The node is checked before each step, so an instantly finished action gives 0 and maxFrames
    // itself still counts.
    for (int frames = 0; frames <= maxFrames; ++frames)
    {
        if (node->numberOfRunningActions() == 0)
            return frames;
        frame();
    }
    return -1;
}

} // namespace testkit
