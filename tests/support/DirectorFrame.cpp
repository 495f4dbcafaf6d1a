/*
 * Shrinks the viewport through GL alone, leaving the director's own settings untouched, so that
 * setViewport can restore them after the frame.
 */
#include "DirectorFrame.h"

#include "CCDirector.h"
#include "platform/CCGLDispatch.h"

using namespace engine2d;

namespace testkit {

void runDirectorFrame(bool seen)
{
    CCDirector* director = CCDirector::sharedDirector();
    if (seen)
    {
        director->mainLoop();
        return;
    }
    glViewport(0, 0, 1, 1);
    director->mainLoop();
    director->setViewport();
}

} // namespace testkit
