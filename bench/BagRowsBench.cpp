// The bag's list built headless for 200 held props: each rebuild lays out 200 rows with their
// frame, picture, name, description, count and use button (the prop list reply and every
// use rebuild the whole list).

#include <benchmark/benchmark.h>

#include "GameScreenBench.h"
#include "Editor/Action/ActionManager.h"
#include "Editor/GUI/UIHelper.h"
#include "Game/Record/Consumable.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/GuideLayer.h"
#include "Game/Scene/bag/SC_BaoGuo.h"
#include "cocoa/CCAutoreleasePool.h"
#include "cocoa/CCPoolManager.h"

using namespace engine2d;

namespace {

const int kRows = 200;
const int kFirstProp = 6000;
const int kPropTypes = 116;

void bagRowsBuilt(benchmark::State& state)
{
    if (!bench::openGameScreens(state))
    {
        return;
    }
    CCPoolManager::sharedPoolManager()->push();
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    for (int i = 0; i < kRows; ++i)
    {
        Consumable* prop = new Consumable(kFirstProp + i % kPropTypes);
        prop->setCount(1 + i % 9);
        player->addConsumable(prop);
    }
    SC_BaoGuo* bag = new SC_BaoGuo();
    bag->init();
    bag->onEnter();
    for (auto _ : state)
    {
        bag->InitItem();
        CCPoolManager::sharedPoolManager()->getCurReleasePool()->clear();
    }
    state.counters["rows"] = kRows;
    bag->onExit();
    bag->cleanup();
    bag->release();
    CCPoolManager::sharedPoolManager()->pop();
    GuideLayer::purge();
    delete PlayerRecord::m_ptr;
    extension::ActionManager::purgeActionManager();
    extension::UIHelper::purgeUIHelper();
}

} // namespace

BENCHMARK(bagRowsBuilt)->Unit(benchmark::kMillisecond);
