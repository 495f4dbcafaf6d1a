// The fragment book entered at level twelve: the frame that makes the scene, its pages of
// fragment items and the crusade page after them, and draws it. The worst of these frames is
// what a player waits on when the training button is tapped.

#include <algorithm>
#include <chrono>
#include <string>

#include <benchmark/benchmark.h>

#include "BenchSurface.h"
#include "GameScreenBench.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/lists/pskill_data.h"
#include "Game/SLayer/GuideLayer.h"
#include "Game/SLayer/shared/ShareLayerClasses.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/Scene/fragments/sc_experience.h"
#include "cocoa/CCAutoreleasePool.h"
#include "cocoa/CCPoolManager.h"
#include "platform/CCGLDispatch.h"

using namespace engine2d;

namespace {

// One fragment of each of nine skills: two pages of items before the crusade page.
const int kOneOfEachSkill[] = {9000, 9010, 9020, 9022, 9024, 9026, 9028, 9030, 9032};

void holdFragments()
{
    pskill_data* store = pskill_data::create();
    int order = 0;
    for (int fragment : kOneOfEachSkill)
    {
        store->add_item(fragment, "f" + std::to_string(order++), 1);
    }
}

void experienceEntryFrame(benchmark::State& state)
{
    if (!bench::openGameScreens(state))
    {
        return;
    }
    RegisterShareLayerClasses();
    CCPoolManager::sharedPoolManager()->push();
    PlayerRecord::GetSingletonPtr()->setLevel(sc_experience::kCrusadeLevel);
    holdFragments();
    ShareLayerManager::m_ptr = new ShareLayerManager();
    bench::setSurfaceProjection();

    double worstMs = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        sc_experience* scene = sc_experience::getInstance();
        scene->retain();
        scene->onEnter();
        engine2d::glClear(GL_COLOR_BUFFER_BIT);
        scene->visit();
        engine2d::glFinish();
        worstMs = std::max(worstMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        scene->onExit();
        scene->cleanup();
        scene->release();
        CCPoolManager::sharedPoolManager()->getCurReleasePool()->clear();
        state.ResumeTiming();
    }
    if (!bench::frameShowsSomething())
    {
        state.SkipWithError("the frame drew nothing");
    }
    state.counters["worst_ms"] = worstMs;
    ShareLayerManager::destroy();
    CCPoolManager::sharedPoolManager()->pop();
    UnregisterShareLayerClasses();
    GuideLayer::purge();
    pskill_data::destory();
    delete PlayerRecord::m_ptr;
    CDataManager::Destory();
}

} // namespace

BENCHMARK(experienceEntryFrame)->Unit(benchmark::kMillisecond);
