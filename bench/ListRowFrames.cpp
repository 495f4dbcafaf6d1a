/*
 * Builds one row a frame through the caller's addRow and draws it if asked; runFrames drives the
 * drawn frames, a plain state loop the others.
 */
#include "ListRowFrames.h"

#include "BenchSurface.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UILayer.h"
#include "base_nodes/CCDrawCulling.h"
#include "cocoa/CCAutoreleasePool.h"
#include "cocoa/CCPoolManager.h"
#include "platform/CCGLDispatch.h"

using namespace engine2d;

namespace bench {

void runListRowFrames(benchmark::State& state, extension::UILayer* layer, extension::UIDragPanel* list, int rows,
                      bool draw, const std::function<void(int row)>& addRow)
{
    int row = 0;
    const auto frame = [&](float) {
        // With 40 rows, frame 41 empties the list and adds row 0 again, so its time includes the
        // removal.
        if (row == rows)
        {
            list->removeAllChildren();
            row = 0;
        }
        addRow(row);
        ++row;
        if (draw)
        {
            engine2d::glClear(GL_COLOR_BUFFER_BIT);
            layer->visit();
            engine2d::glFinish();
        }
        // Autoreleased objects would otherwise pile up from frame to frame.
        CCPoolManager::sharedPoolManager()->getCurReleasePool()->clear();
    };
    if (draw)
    {
        runFrames(state, frame);
        return;
    }
    for (auto _ : state)
    {
        frame(0.0f);
    }
}

void runUnculled(benchmark::State& state, void (*benchmarkFunction)(benchmark::State&))
{
    // Culling is a global switch, so it goes back on for later benchmarks.
    CCDrawCulling::setEnabled(false);
    benchmarkFunction(state);
    CCDrawCulling::setEnabled(true);
}

} // namespace bench
