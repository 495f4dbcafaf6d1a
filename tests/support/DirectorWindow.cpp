/*
 * Sizes the frame in pixels but the design resolution in points: 100 by 50 at scale 2 gives a
 * frame of 200 by 100. The view is attached before the director's scale and projection are set.
 */
#include "DirectorWindow.h"

#include "CCDirector.h"
#include "platform/linux/CCEGLView.h"

using namespace engine2d;

namespace testkit {

void showDirectorOn(int width, int height, float contentScale)
{
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    view->setFrameSize(width * contentScale, height * contentScale);
    CCDirector* director = CCDirector::sharedDirector();
    director->setOpenGLView(view);
    view->setDesignResolutionSize(width, height, kResolutionExactFit);
    director->setContentScaleFactor(contentScale);
    director->setProjection(kCCDirectorProjection2D);
}

} // namespace testkit
