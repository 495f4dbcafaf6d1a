// The text outline: a help page of 26 labels outlined at once as it opens, and a progress text
// whose every change has its outline drawn anew.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchSurface.h"
#include "CCDirector.h"
#include "Common/GameFont.h"
#include "Common/ViewHelper.h"
#include "cocoa/CCAutoreleasePool.h"
#include "cocoa/CCPoolManager.h"
#include "label_nodes/CCLabelTTF.h"
#include "label_nodes/CCLabelTextureCache.h"
#include "platform/CCGLDispatch.h"
#include "platform/linux/CCEGLView.h"

using namespace engine2d;

namespace {

const int kLabels = 26;
const float kFontSize = 22.0f;
const float kLineHeight = 34.0f;

// A title and 25 lines of the length a help page shows.
std::string lineOf(int i)
{
    return i == 0 ? "帮助" : "第" + std::to_string(i) + "条：每日可领取体力两次，活动期间奖励翻倍";
}

// The shared surface with the director's view on it, or false when there is none. The render
// targets take the window's pixel scale from that view.
bool viewOnSurface(benchmark::State& state)
{
    if (!bench::sharedBenchSurface())
    {
        state.SkipWithError("no headless GLES2 context");
        return false;
    }
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    view->setFrameSize(bench::kSurfaceWidth, bench::kSurfaceHeight);
    CCDirector::sharedDirector()->setOpenGLView(view);
    return true;
}

void outlineHelpPage(benchmark::State& state)
{
    if (!viewOnSurface(state))
    {
        return;
    }
    CCPoolManager::sharedPoolManager()->push();
    CCNode* page = CCNode::create();
    page->retain();
    std::vector<CCLabelTTF*> labels;
    for (int i = 0; i < kLabels; ++i)
    {
        CCLabelTTF* label = CCLabelTTF::create(lineOf(i).c_str(), GameFont::kBody, kFontSize);
        label->setPosition(CCPoint(bench::kSurfaceWidth / 2, bench::kSurfaceHeight - kLineHeight * (i + 1)));
        page->addChild(label);
        labels.push_back(label);
    }
    CCPoolManager::sharedPoolManager()->getCurReleasePool()->clear();

    for (auto _ : state)
    {
        for (CCLabelTTF* label : labels)
        {
            ViewHelper::addTextBorder(label);
        }
        engine2d::glFinish();
        // The outlines replaced in this round go as a frame's pool would let them go, and the
        // kept outlines with them, so that each round draws them as a page opened anew does.
        state.PauseTiming();
        CCPoolManager::sharedPoolManager()->getCurReleasePool()->clear();
        CCLabelTextureCache::shared().clear();
        state.ResumeTiming();
    }
    state.counters["labels"] = kLabels;

    bench::setSurfaceProjection();
    engine2d::glClear(GL_COLOR_BUFFER_BIT);
    page->visit();
    if (!bench::frameShowsSomething())
    {
        state.SkipWithError("the page drew nothing");
    }
    page->release();
    CCPoolManager::sharedPoolManager()->pop();
}

// A progress text that changes with every report, as the update screen's does, drawn in a
// frame: with the argument 1 each change has its outline drawn anew, with 0 it has none.
void outlineChangingText(benchmark::State& state)
{
    const bool outlined = state.range(0) == 1;
    if (!viewOnSurface(state))
    {
        return;
    }
    CCPoolManager::sharedPoolManager()->push();
    CCLabelTTF* label = CCLabelTTF::create("", GameFont::kBody, kFontSize);
    label->retain();
    label->setPosition(CCPoint(bench::kSurfaceWidth / 2, bench::kSurfaceHeight / 2));
    int downloaded = 0;
    bench::runFrames(state, [&](float) {
        ++downloaded;
        label->setString((std::to_string(downloaded) + "KB/4096KB " + std::to_string(downloaded % 100) + "%").c_str());
        if (outlined)
        {
            ViewHelper::addTextBorder(label);
        }
        bench::setSurfaceProjection();
        engine2d::glClear(GL_COLOR_BUFFER_BIT);
        label->visit();
        engine2d::glFinish();
        CCPoolManager::sharedPoolManager()->getCurReleasePool()->clear();
    });
    label->release();
    CCPoolManager::sharedPoolManager()->pop();
}

} // namespace

BENCHMARK(outlineHelpPage)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(outlineChangingText)->Arg(0)->Arg(1)->ArgName("outlined")->Unit(benchmark::kMillisecond)->UseRealTime();
