/*
 * Runs the director's main loop one frame at a time through a single driver object made on first
 * use. Starting the loop or changing the animation interval clears the running mark, hands the
 * interval to the shared surface if there is one, and sets the mark again. stepFrame runs a frame
 * only while that mark is set, and delivers accelerometer samples before the frame so the game
 * sees them in it.
 */
#include "platform/linux/CCDirectorCaller.h"

#include "CCDirector.h"
#include "platform/linux/AccelerometerDispatcher.h"
#include "platform/linux/CCGLSurface.h"

NS_CC_BEGIN

namespace {

CCDirectorCaller* s_sharedDirectorCaller = nullptr;

// The display refreshes this many times a second: an interval of 1/60 s is one refresh.
const double kRefreshesPerSecond = 60.0;

} // namespace

CCDirectorCaller* CCDirectorCaller::sharedDirectorCaller()
{
    if (!s_sharedDirectorCaller)
    {
        s_sharedDirectorCaller = new CCDirectorCaller();
    }
    return s_sharedDirectorCaller;
}

void CCDirectorCaller::destroy()
{
    // The macro also nulls the pointer, so stepFrame returns false until sharedDirectorCaller
    // makes a new driver and it is started.
    CC_SAFE_DELETE(s_sharedDirectorCaller);
}

bool CCDirectorCaller::stepFrame()
{
    if (!s_sharedDirectorCaller || !s_sharedDirectorCaller->isRunning())
    {
        return false;
    }
    AccelerometerDispatcher::sharedAccelerometerDispather()->deliverPendingSamples();
    // The frame may end the director, which destroys this driver: nothing follows it.
    s_sharedDirectorCaller->doCaller();
    return true;
}

CCDirectorCaller::CCDirectorCaller()
    : m_bDisplayLinkRunning(false)
    , m_nInterval(1)
{
}

void CCDirectorCaller::startMainLoop()
{
    invalidate();
    scheduleDisplayLink();
}

void CCDirectorCaller::setAnimationInterval(double seconds)
{
    invalidate();
    // The cast drops the fraction: 1/30 s gives 2 refreshes, and 0.04 s (2.4 refreshes) also gives
    // 2.
    m_nInterval = static_cast<int>(kRefreshesPerSecond * seconds);
    scheduleDisplayLink();
}

void CCDirectorCaller::invalidate()
{
    m_bDisplayLinkRunning = false;
}

void CCDirectorCaller::scheduleDisplayLink()
{
    CCGLSurface* surface = CCGLSurface::sharedSurface();
    if (surface)
    {
        surface->setSwapInterval(m_nInterval);
    }
    m_bDisplayLinkRunning = true;
}

void CCDirectorCaller::doCaller()
{
    CCDirector::sharedDirector()->mainLoop();
}

bool CCDirectorCaller::isRunning() const
{
    return m_bDisplayLinkRunning;
}

int CCDirectorCaller::interval() const
{
    return m_nInterval;
}

void CCDirectorCaller::setInterval(int interval)
{
    // Only stored: the surface hears of it at the next scheduleDisplayLink.
    m_nInterval = interval;
}

NS_CC_END
