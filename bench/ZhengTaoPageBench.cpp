// Frames of the crusade page over ten seconds: five of countdown, then five with the start
// highlight lit. The page sets its highlight's flags every frame, so a frame must cost the
// same before and after the opening; the median and the worst frame are reported.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchSurface.h"
#include "GameScreenBench.h"
#include "CCDirector.h"
#include "CCScheduler.h"
#include "Editor/GUI/UILayer.h"
#include "Game/Layer/crusade/ZhengTaoLayer.h"
#include "Game/Record/CDataManager.h"
#include "cocoa/CCAutoreleasePool.h"
#include "cocoa/CCPoolManager.h"
#include "game.pb.h"
#include "network/Client.h"
#include "network/MessageCenter.h"
#include "platform/CCGLDispatch.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kNoServer[] = "http://127.0.0.1:9";
const int kCountdownSeconds = 5;
const int kFramesPerSecond = 60;
const int kFrames = 10 * kFramesPerSecond;

void crusadePageFrame(benchmark::State& state)
{
    if (!bench::openGameScreens(state))
    {
        return;
    }
    // The page asks for the crusade when it comes on screen; nobody answers here.
    setenv(Client::kServerUrlSetting, kNoServer, 1);
    CCPoolManager::sharedPoolManager()->push();
    UILayer* layer = UILayer::create();
    layer->retain();
    ZhengTaoLayer* page = ZhengTaoLayer::getInstance();
    layer->addWidget(page);
    layer->onEnter();
    game::m_crusades_index closed;
    closed.set_finished(true);
    closed.set_seconds(kCountdownSeconds);
    closed.set_level(30);
    closed.set_wait(0);
    page->onRecvState(&closed);
    bench::setSurfaceProjection();
    std::vector<double> micros;
    micros.reserve(kFrames);
    const float step = 1.0f / kFramesPerSecond;
    for (auto _ : state)
    {
        const auto begin = std::chrono::steady_clock::now();
        page->update(step);
        CCDirector::sharedDirector()->getScheduler()->update(step);
        engine2d::glClear(GL_COLOR_BUFFER_BIT);
        layer->visit();
        engine2d::glFinish();
        CCPoolManager::sharedPoolManager()->getCurReleasePool()->clear();
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count());
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros.empty() ? 0.0 : micros[micros.size() / 2];
    state.counters["worst_us"] = micros.empty() ? 0.0 : micros.back();
    state.counters["opened"] = page->isFinished() ? 0.0 : 1.0;
    MessageCenter::getInstance()->removeAllObservers(page);
    layer->onExit();
    layer->release();
    CCPoolManager::sharedPoolManager()->pop();
    CDataManager::Destory();
}

} // namespace

BENCHMARK(crusadePageFrame)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(kFrames);
