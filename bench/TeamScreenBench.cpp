// The team screen entered with a full team of eight: the frame that makes the scene, attaches
// the hero list bar, the tab bar and the hero panel (the first hero's card, stars, numbers,
// slots and bonds) and draws it. The worst of these frames is what a player waits on when
// the tab is tapped.

#include <algorithm>
#include <chrono>
#include <string>

#include <benchmark/benchmark.h>

#include "BenchSurface.h"
#include "GameScreenBench.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/GuideLayer.h"
#include "Game/SLayer/shared/ShareLayerClasses.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/Scene/team/SC_ZhenRong.h"
#include "Game/Scene/SceneMgr.h"
#include "cocoa/CCAutoreleasePool.h"
#include "cocoa/CCPoolManager.h"
#include "platform/CCGLDispatch.h"

using namespace engine2d;

namespace {

// A full team of the sample hero types, at levels 21 to 28.
const int kTeam[] = {2, 3, 4, 5, 6, 18, 27, 45};
const int kFirstLevel = 21;
const int kOwnSkill = 1003;
const int kPlayerLevel = 30;

void addTeam(PlayerRecord* player)
{
    int order = 1;
    for (int type : kTeam)
    {
        Hero* hero = new Hero();
        hero->SetID(type);
        hero->SetLevel(kFirstLevel + order - 1);
        hero->SetSkill(0, kOwnSkill);
        hero->setUniqueId("t" + std::to_string(order));
        hero->SetOrderable(order);
        hero->SetPosition(order);
        player->AddHero(hero);
        ++order;
    }
}

void teamScreenEntryFrame(benchmark::State& state)
{
    if (!bench::openGameScreens(state))
    {
        return;
    }
    RegisterShareLayerClasses();
    CCPoolManager::sharedPoolManager()->push();
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    player->setLevel(kPlayerLevel);
    addTeam(player);
    ShareLayerManager::m_ptr = new ShareLayerManager();
    bench::setSurfaceProjection();

    double worstMs = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        SceneBase* scene = SceneMgr::newScene<SC_ZhenRong>();
        scene->retain();
        scene->onEnter();
        engine2d::glClear(GL_COLOR_BUFFER_BIT);
        scene->visit();
        engine2d::glFinish();
        worstMs = std::max(worstMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        scene->onExit();
        ShareLayerManager::m_ptr->RemoveChild(scene, SL_All);
        scene->cleanup();
        scene->release();
        CCPoolManager::sharedPoolManager()->getCurReleasePool()->clear();
        state.ResumeTiming();
    }
    if (!bench::frameShowsSomething())
    {
        state.SkipWithError("the frame drew nothing");
    }
    state.counters["heroes"] = static_cast<double>(sizeof kTeam / sizeof kTeam[0]);
    state.counters["worst_ms"] = worstMs;
    ShareLayerManager::destroy();
    CCPoolManager::sharedPoolManager()->pop();
    UnregisterShareLayerClasses();
    GuideLayer::purge();
    delete PlayerRecord::m_ptr;
    CDataManager::Destory();
}

} // namespace

BENCHMARK(teamScreenEntryFrame)->Unit(benchmark::kMillisecond);
