// A frame of the main hub with every shared layer attached: the scheduler (the board's
// animations, the marquee's tick and the bubbles), the marquee's scroll, and the drawing of
// the tab bar, marquee, board, player strip and the rest. Reports the heap allocations per
// frame in steady state beside the time.

#include <benchmark/benchmark.h>

#include "BenchSurface.h"
#include "CCDirector.h"
#include "CCScheduler.h"
#include "Common/ResManager.h"
#include "Common/StringManager.h"
#include "Game/Record/CDataManager.h"
#include "Game/SLayer/shared/BroadcastLayer.h"
#include "Game/SLayer/shared/ShareLayerClasses.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "HeapCount.h"
#include "cocoa/CCAutoreleasePool.h"
#include "cocoa/CCPoolManager.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "platform/CCGLDispatch.h"
#include "platform/linux/CCEGLView.h"
#include "platform/linux/CCFileUtilsLinux.h"

using namespace engine2d;

namespace {

const shareLayer_t kAttached[] = {SL_MainLabel, SL_HeroList, SL_Broadcast, SL_MessageBox, SL_HeroInfo,
                                  SL_SelfInfoBoard, SL_LevelUp, SL_Recharge, SL_PlayerInfo};
const float kFrameStep = 1.0f / 60;
const char* const kNotice = "[B22]Veteran 青龙偃月刀 —— a notice long enough to stay on the marquee";

void hubFrameWithSharedLayers(benchmark::State& state)
{
    if (!bench::sharedBenchSurface())
    {
        state.SkipWithError("no headless GLES2 context");
        return;
    }
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    view->setFrameSize(bench::kSurfaceWidth, bench::kSurfaceHeight);
    CCDirector* director = CCDirector::sharedDirector();
    director->setOpenGLView(view);
    CCFileUtilsLinux::setResourceRoot(SAMPLE_RESOURCE_ROOT);
    StringManager::GetSingletonPtr()->Read("res/CH_string.res");
    CDataManager::Create();
    RegisterShareLayerClasses();
    CCPoolManager::sharedPoolManager()->push();

    ShareLayerManager::m_ptr = new ShareLayerManager();
    ShareLayerManager* manager = ShareLayerManager::m_ptr;
    CCScene* hub = CCScene::create();
    hub->retain();
    for (shareLayer_t tag : kAttached)
    {
        manager->AddLayer(hub, tag, CCPoint(0.0f, 0.0f), 0);
    }
    hub->onEnter();
    hub->onEnterTransitionDidFinish();
    BroadcastLayer* marquee = dynamic_cast<BroadcastLayer*>(manager->GetLayer(SL_Broadcast));
    for (int i = 0; i < 1000; ++i)
    {
        marquee->PushContent(kNotice);
    }
    CCPoolManager::sharedPoolManager()->getCurReleasePool()->clear();

    bench::setSurfaceProjection();
    size_t allocations = 0;
    size_t frames = 0;
    int drawn = 0;
    bench::runFrames(state, [&](float) {
        // The untimed frames settle the caches; the timed ones are counted.
        const bool counting = drawn++ >= bench::kUntimedFrames;
        if (counting)
        {
            bench::startHeapCount();
        }
        director->getScheduler()->update(kFrameStep);
        manager->messUpdate();
        engine2d::glClear(GL_COLOR_BUFFER_BIT);
        hub->visit();
        engine2d::glFinish();
        CCPoolManager::sharedPoolManager()->getCurReleasePool()->clear();
        if (counting)
        {
            allocations += bench::stopHeapCount();
            ++frames;
        }
    });
    // A count of nothing must come from counting, not from a counter the allocator bypasses.
    bench::startHeapCount();
    int* volatile probe = new int(0);
    delete probe;
    if (bench::stopHeapCount() != 1)
    {
        state.SkipWithError("operator new is not counted");
    }
    state.counters["allocations_per_frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;

    hub->onExit();
    manager->RemoveChild(hub, SL_All);
    hub->release();
    ShareLayerManager::destroy();
    CCPoolManager::sharedPoolManager()->pop();
    UnregisterShareLayerClasses();
    CDataManager::Destory();
}

} // namespace

BENCHMARK(hubFrameWithSharedLayers)->Unit(benchmark::kMicrosecond)->UseRealTime();
