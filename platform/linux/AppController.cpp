#include "AppController.h"

#include "CCDirector.h"
#include "platform/CCCommon.h"
#include "platform/CCTime.h"
#include "platform/linux/CCDevice.h"
#include "platform/linux/CCDirectorCaller.h"
#include "platform/linux/CCFileUtilsLinux.h"
#include "platform/linux/CCHeadlessSurface.h"
#include "platform/linux/CCWindowSurface.h"

USING_NS_CC;

namespace {

const char kTitle[] = "engine2d";
const double kHeadlessFrameSeconds = 1.0 / 60.0;
const long kMicrosecondsPerSecond = 1000000;

// Headless frames come as fast as the machine draws them; the director is shown a
// clock that moves one sixtieth of a second per frame, so a run of N frames plays N/60 s
// of the game whatever the machine.
long long s_headlessMicroseconds = 0;

bool readHeadlessClock(cc_timeval* now)
{
    now->tv_sec = static_cast<long>(s_headlessMicroseconds / kMicrosecondsPerSecond);
    now->tv_usec = static_cast<long>(s_headlessMicroseconds % kMicrosecondsPerSecond);
    return true;
}

void advanceHeadlessClock(unsigned int framesDrawn)
{
    s_headlessMicroseconds = static_cast<long long>(framesDrawn * kHeadlessFrameSeconds * kMicrosecondsPerSecond);
}

} // namespace

AppController::AppController(const LaunchOptions& options)
    : m_options(options)
{
}

AppController::~AppController()
{
    CCTime::setTimeSource(nullptr);
}

int AppController::run()
{
    CCFileUtilsLinux::setResourceRoot(m_options.resourceRoot);
    CCFileUtilsLinux::setWritableDirectory(m_options.writableDirectory);
    CCDevice::setScreenScale(m_options.screenScale);
    if (!openSurface())
    {
        CCLog("OpenGL ES 2.O is required.");
        return 1;
    }
    if (m_options.headless)
    {
        CCTime::setTimeSource(readHeadlessClock);
    }

    m_application.reset(new EmptyApplication());
    m_application->run();
    unsigned int framesDrawn = driveFrames();
    CCLog("engine2d: %u frames drawn", framesDrawn);

    bool screenshotWritten =
        m_options.screenshotPath.empty() || m_surface->writeCapturedFrame(m_options.screenshotPath);
    endDirector();
    return screenshotWritten ? 0 : 1;
}

bool AppController::openSurface()
{
    CCSurfaceConfig config;
    config.widthInPixels = m_options.widthInPixels;
    config.heightInPixels = m_options.heightInPixels;
    config.contentScaleFactor = m_options.screenScale;
    config.title = kTitle;
    if (m_options.headless)
    {
        m_surface.reset(CCHeadlessSurface::create(config));
    }
    else
    {
        m_surface.reset(CCWindowSurface::create(config));
    }
    return m_surface != nullptr;
}

unsigned int AppController::driveFrames()
{
    unsigned int framesDrawn = 0;
    while (m_surface->pollEvents() && (m_options.frameLimit == 0 || framesDrawn < m_options.frameLimit))
    {
        // A screenshot is the last frame: with a frame limit only that one is kept.
        m_surface->setFrameCaptureEnabled(!m_options.screenshotPath.empty() && isLastFrame(framesDrawn + 1));
        advanceHeadlessClock(framesDrawn + 1);
        if (!CCDirectorCaller::stepFrame())
        {
            break;
        }
        ++framesDrawn;
    }
    return framesDrawn;
}

bool AppController::isLastFrame(unsigned int frameNumber) const
{
    return m_options.frameLimit == 0 || frameNumber == m_options.frameLimit;
}

void AppController::endDirector()
{
    // The director's purge runs in its next main loop and ends the view and the driver.
    CCDirector* director = CCDirector::sharedDirector();
    if (director->getOpenGLView())
    {
        director->end();
        director->mainLoop();
    }
    CCDirectorCaller::destroy();
}
