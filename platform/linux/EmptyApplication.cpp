/*
 * Hands the shared director its GL view, a frame interval of a sixtieth of a second and a bare
 * scene to run, then stops and restarts its animation as the application leaves and regains the
 * foreground.
 */
#include "EmptyApplication.h"

#include "CCDirector.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "platform/linux/CCEGLView.h"

USING_NS_CC;

namespace {

const double kFrameInterval = 1.0 / 60.0;

} // namespace

bool EmptyApplication::applicationDidFinishLaunching()
{
    CCDirector* director = CCDirector::sharedDirector();
    director->setOpenGLView(CCEGLView::sharedOpenGLView());
    director->setAnimationInterval(kFrameInterval);
    director->runWithScene(CCScene::create());
    return true;
}

void EmptyApplication::applicationDidEnterBackground()
{
    CCDirector::sharedDirector()->stopAnimation();
}

void EmptyApplication::applicationWillEnterForeground()
{
    CCDirector::sharedDirector()->startAnimation();
}
