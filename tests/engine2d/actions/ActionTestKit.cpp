/*
 * Drives actions by hand on a single node, holding a reference to each started action until
 * TearDown gives it back, ahead of the node and the engine purge.
 */
#include "ActionTestKit.h"

#include "EngineReset.h"

using namespace engine2d;

namespace actiontest {

void ActionTest::SetUp()
{
    node = new CCNode();
    node->init();
}

void ActionTest::TearDown()
{
    for (CCAction* pAction : m_started)
    {
        pAction->release();
    }
    node->release();
    testkit::purgeEngine();
}

void ActionTest::start(CCAction* pAction)
{
    pAction->retain();
    m_started.push_back(pAction);
    pAction->startWithTarget(node);
}

bool ActionTest::frame(CCAction* pAction, float dt)
{
    pAction->step(dt);
    if (!pAction->isDone())
    {
        return false;
    }
    pAction->stop();
    return true;
}

void ActionTest::run(CCAction* pAction, const std::vector<float>& deltas)
{
    start(pAction);
    // The result of frame is ignored, so deltas left after the end still step a finished action.
    for (float dt : deltas)
    {
        frame(pAction, dt);
    }
}

} // namespace actiontest
