// Frames of the altar's emblem while its shine plays: the clipped band crossing the emblem and
// the sparkle armature shown every other pass. The figure is the mean frame; the worst frame
// of the run goes beside it, since the sparkles' restart is what could make a frame stutter.

#include <algorithm>
#include <chrono>

#include <benchmark/benchmark.h>

#include "BenchSurface.h"
#include "CCDirector.h"
#include "CCScheduler.h"
#include "Editor/Armature/utils/CCArmatureDataManager.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILayer.h"
#include "Game/Record/CDataManager.h"
#include "Game/Scene/altar/KouJueShine.h"
#include "GameScreenBench.h"
#include "cocoa/CCPoolManager.h"
#include "platform/CCGLDispatch.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const float kFrameTime = 1.0f / 60.0f;

void altarShineFrame(benchmark::State& state)
{
    if (!bench::openGameScreens(state))
    {
        return;
    }
    CCPoolManager::sharedPoolManager()->push();
    UILayer* layer = UILayer::create();
    layer->retain();
    UIImageView* emblem = UIImageView::create();
    emblem->loadTexture("res/JT18.png");
    emblem->setPosition(CCPoint(320.0f, 500.0f));
    layer->addWidget(emblem);
    KouJueShine* shine = KouJueShine::create(emblem);
    shine->retain();
    layer->onEnter();
    bench::setSurfaceProjection();
    double worst = 0.0;
    bench::runFrames(state, [&](float) {
        const auto start = std::chrono::steady_clock::now();
        CCDirector::sharedDirector()->getScheduler()->update(kFrameTime);
        engine2d::glClear(GL_COLOR_BUFFER_BIT);
        layer->visit();
        engine2d::glFinish();
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        worst = std::max(worst, spent.count());
    });
    state.counters["worst_frame_ms"] = worst;
    layer->onExit();
    layer->release();
    shine->release();
    CCPoolManager::sharedPoolManager()->pop();
    CCArmatureDataManager::purge();
    CDataManager::Destory();
}

} // namespace

BENCHMARK(altarShineFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();
