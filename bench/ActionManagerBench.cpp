// How long the action manager takes to step 10,000 running actions in one frame.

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

}

BENCHMARK(stepRunningActions)->Arg(1)->Arg(10)->ArgName("actionsPerTarget")->Unit(benchmark::kMicrosecond);
