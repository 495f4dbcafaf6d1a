// How long the action manager takes to step 10,000 running actions in one frame, and the
// floor it is measured against: a flat array of the same three kinds of looping motion,
// doing the same arithmetic on plain structures.

#include <benchmark/benchmark.h>

#include <vector>

#include "CCDirector.h"
#include "actions/CCActionManager.h"
#include "actions/CCEaseInOut.h"
#include "actions/CCMoveBy.h"
#include "actions/CCRepeatForever.h"
#include "actions/CCRotateBy.h"
#include "actions/CCScaleBy.h"
#include "actions/CCSequence.h"
#include "base_nodes/CCNode.h"
#include "cocoa/CCPoolManager.h"

using namespace engine2d;

namespace {

const int kRunningActions = 10000;
const float kFrame = 1.0f / 60;

// A looping action of the kind game screens run: a sequence, an ease, or a plain move.
CCAction* loopingAction(int variant)
{
    CCActionInterval* pCycle = nullptr;
    switch (variant % 3)
    {
    case 0:
        pCycle = CCSequence::create(CCMoveBy::create(0.7f, CCPoint(20, 5)), CCMoveBy::create(0.7f, CCPoint(-20, -5)),
                                    nullptr);
        break;
    case 1:
        pCycle = CCEaseInOut::create(CCRotateBy::create(1.3f, 90), 2);
        break;
    default:
        pCycle = CCSequence::create(CCScaleBy::create(0.5f, 1.2f), CCScaleBy::create(0.5f, 1.2f)->reverse(), nullptr);
        break;
    }
    return CCRepeatForever::create(pCycle);
}

// Spreads the actions over targets that each run the given number of them.
void stepRunningActions(benchmark::State& state)
{
    const int actionsPerTarget = static_cast<int>(state.range(0));
    CCDirector::sharedDirector();
    CCPoolManager::sharedPoolManager()->push();
    CCActionManager* pManager = new CCActionManager();
    std::vector<CCNode*> targets;
    for (int i = 0; i < kRunningActions / actionsPerTarget; ++i)
    {
        CCNode* pNode = new CCNode();
        pNode->init();
        for (int k = 0; k < actionsPerTarget; ++k)
        {
            pManager->addAction(loopingAction(i + k), pNode, false);
        }
        targets.push_back(pNode);
    }

    for (auto _ : state)
    {
        pManager->update(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * kRunningActions);

    pManager->release();
    for (CCNode* pNode : targets)
    {
        pNode->release();
    }
    CCPoolManager::sharedPoolManager()->pop();
}

// What a node holds of the motion: the values the actions write and the dirty flag they set.
struct FlatTarget
{
    float x = 0, y = 0;
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
    bool transformDirty = false;
};

// A looping action stepped as the engine steps it: the time within the current cycle grows
// and wraps, and each cycle starts from where the last one left the target.
struct FlatAction
{
    int kind;
    float elapsed;
    FlatTarget start;
    FlatTarget* target;
};

const float kMoveCycle = 1.4f;
const float kMoveHalf = 0.7f;
const float kTurnCycle = 1.3f;
const float kScaleCycle = 1.0f;
const float kScaleHalf = 0.5f;

// The ease of loopingAction at rate 2, with the power written out.
float easeInOutSquared(float time)
{
    time *= 2;
    const float rest = 2 - time;
    return time < 1 ? 0.5f * time * time : 1.0f - 0.5f * rest * rest;
}

float wrapped(FlatAction& action, float dt, float cycle)
{
    action.elapsed += dt;
    if (action.elapsed >= cycle)
    {
        action.elapsed -= cycle;
        action.start = *action.target;
    }
    return action.elapsed;
}

// One frame of the three looping kinds of loopingAction: there and back, an eased quarter
// turn, and a scale up and back down.
void stepFlatAction(FlatAction& action, float dt)
{
    FlatTarget& target = *action.target;
    switch (action.kind)
    {
    case 0:
    {
        const float t = wrapped(action, dt, kMoveCycle) / kMoveHalf;
        const float along = t < 1 ? t : 2 - t;
        target.x = action.start.x + 20 * along;
        target.y = action.start.y + 5 * along;
        break;
    }
    case 1:
    {
        const float t = wrapped(action, dt, kTurnCycle) / kTurnCycle;
        target.rotation = action.start.rotation + 90 * easeInOutSquared(t);
        break;
    }
    default:
    {
        const float t = wrapped(action, dt, kScaleCycle) / kScaleHalf;
        const float scale = t < 1 ? 1 + 0.2f * t : 1.2f * (1 + (1 / 1.2f - 1) * (t - 1));
        target.scaleX = action.start.scaleX * scale;
        target.scaleY = action.start.scaleY * scale;
        break;
    }
    }
    target.transformDirty = true;
}

// One frame of the floor, out of line so that an instruction count can be read per frame.
[[gnu::noinline]] void stepFlatFrame(std::vector<FlatAction>& actions, float dt)
{
    for (FlatAction& action : actions)
    {
        stepFlatAction(action, dt);
    }
}

void stepFlatActionLoop(benchmark::State& state)
{
    std::vector<FlatTarget> targets(kRunningActions);
    std::vector<FlatAction> actions;
    for (int i = 0; i < kRunningActions; ++i)
    {
        actions.push_back(FlatAction{i % 3, 0, targets[i], &targets[i]});
    }
    for (auto _ : state)
    {
        stepFlatFrame(actions, kFrame);
        benchmark::DoNotOptimize(targets.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kRunningActions);
}

} // namespace

BENCHMARK(stepFlatActionLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK(stepRunningActions)->Arg(1)->Arg(10)->ArgName("actionsPerTarget")->Unit(benchmark::kMicrosecond);
