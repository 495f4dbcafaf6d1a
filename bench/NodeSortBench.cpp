// The first visit of a node that was given 10,000 children of mixed z orders: the visit sorts
// them before drawing, so this is the pause a scene built in one go shows on its first frame.

#include <benchmark/benchmark.h>

#include <random>

#include "CCDirector.h"
#include "base_nodes/CCNode.h"
#include "cocoa/CCPoolManager.h"

using namespace engine2d;

namespace {

const int kChildren = 10000;
const int kVisits = 20;

CCNode* nodeWithShuffledChildren(std::mt19937& random)
{
    std::uniform_int_distribution<int> zOrders(-50, 50);
    CCNode* parent = new CCNode();
    parent->init();
    for (int i = 0; i < kChildren; ++i)
    {
        parent->addChild(CCNode::create(), zOrders(random));
    }
    return parent;
}

void visitManyChildrenFirstTime(benchmark::State& state)
{
    CCDirector::sharedDirector();
    CCPoolManager::sharedPoolManager()->push();
    std::mt19937 random(20261214);
    for (auto _ : state)
    {
        state.PauseTiming();
        CCNode* parent = nodeWithShuffledChildren(random);
        state.ResumeTiming();
        parent->visit();
        state.PauseTiming();
        parent->release();
        state.ResumeTiming();
    }
    CCPoolManager::sharedPoolManager()->pop();
}

} // namespace

BENCHMARK(visitManyChildrenFirstTime)->Iterations(kVisits)->Unit(benchmark::kMillisecond);
