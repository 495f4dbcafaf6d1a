/*
 * Looks for the GL context before touching the view, strings or design tables, so a caller that
 * gets false can return with nothing to tear down.
 */
#include "GameScreenBench.h"

#include "BenchSurface.h"
#include "CCDirector.h"
#include "Game/Record/CDataManager.h"
#include "Common/StringManager.h"
#include "platform/linux/CCEGLView.h"
#include "platform/linux/CCFileUtilsLinux.h"

using namespace engine2d;

namespace bench {

bool openGameScreens(benchmark::State& state)
{
    if (!sharedBenchSurface())
    {
        state.SkipWithError("no headless GLES2 context");
        return false;
    }
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    view->setFrameSize(kSurfaceWidth, kSurfaceHeight);
    CCDirector::sharedDirector()->setOpenGLView(view);
    CCFileUtilsLinux::setResourceRoot(SAMPLE_RESOURCE_ROOT);
    // This path is relative, so the resource root is set first.
    StringManager::GetSingletonPtr()->Read("res/CH_string.res");
    CDataManager::Create();
    return true;
}

} // namespace bench
