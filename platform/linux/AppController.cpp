#include "AppController.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "CCDirector.h"
#include "Analytics.h"
#include "Common/ShellHooks.h"
#include "Common/StringManager.h"
#include "Common/StorePlatform.h"
#include "Common/UrlOpener.h"
#include "StopSignals.h"
#include "VisibleWidgetMap.h"
#include "network/CURLLibrary.h"
#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"
#include "platform/CCGLDispatch.h"
#include "platform/CCTime.h"
#include "platform/linux/CCAtomicFileWriter.h"
#include "platform/linux/CCDevice.h"
#include "platform/linux/CCDirectorCaller.h"
#include "platform/linux/CCFileUtilsLinux.h"
#include "platform/linux/CCHeadlessSurface.h"
#include "platform/linux/CCWindowSurface.h"

USING_NS_CC;

namespace {

const char kTitle[] = "engine2d";
// The store platform's and the analytics service's own ids and keys, given by those services.
const char kStoreAppIdSetting[] = "GAME_PP_APP_ID";
const char kStoreAppKeySetting[] = "GAME_PP_APP_KEY";
const char kAnalyticsKeySetting[] = "GAME_ANALYTICS_KEY";
const int kRechargeAmount = 6;
const int kReportPolicy = 1;
const char kChannelId[] = "PP";
const char kAppVersion[] = "1.0.0";
const double kHeadlessFrameSeconds = 1.0 / 60.0;
const long kMicrosecondsPerSecond = 1000000;
// The first scene shows its texts from this table before any update could bring one: a
// resource root without it can only show keys.
const char kStringTablePath[] = "res/CH_string.res";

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

// Without a display an SDL window cannot open, and its video start-up would only print
// complaints: such runs are headless.
bool hasDisplay()
{
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"})
    {
        const char* value = std::getenv(variable);
        if (value && *value)
        {
            return true;
        }
    }
    return false;
}

bool isWritableDirectory(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_directory(path, error) && access(path.c_str(), W_OK | X_OK) == 0;
}

std::string absolute(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(path, error);
    return error ? path : full.string();
}

std::string setting(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

AppController* AppController::s_instance = nullptr;

AppController::AppController(const LaunchOptions& options)
    : m_options(options)
    , m_bHeadless(options.headless || !hasDisplay())
    , m_bQuitRequested(false)
{
}

AppController::~AppController()
{
    if (s_instance == this)
    {
        s_instance = nullptr;
    }
    ShellHooks::reset();
    CCTime::setTimeSource(nullptr);
}

AppController* AppController::shareInstance()
{
    return s_instance;
}

int AppController::run()
{
    CCFileUtilsLinux::setResourceRoot(m_options.resourceRoot);
    CCFileUtilsLinux::setWritableDirectory(m_options.writableDirectory);
    if (!checkLocations())
    {
        return 1;
    }
    // A write killed in an earlier run left its temporary file; nothing is written yet.
    CCAtomicFileWriter::removeStaleTemporaries(CCFileUtils::sharedFileUtils()->getWritablePath());
    CCDevice::setScreenScale(m_options.screenScale);
    // Taken before the window exists, so the window system leaves these signals to us.
    StopSignals stopSignals;
    // The first scene asks for its version file in its first frame, so every run needs
    // libcurl at once. Opened here, before the GL driver starts its threads, its mappings
    // interrupt no other thread, and it stays out of the symbol scope the driver binds through.
    engine2d::extension::CURLLibrary::shared();
    if (!openSurface())
    {
        CCLog("OpenGL ES 2.O is required.");
        return 1;
    }
    if (!surfaceFitsGLLimits())
    {
        return 1;
    }
    if (m_bHeadless)
    {
        CCTime::setTimeSource(readHeadlessClock);
    }
    m_surface->setStopRequest([&stopSignals] { return stopSignals.received() != 0; });
    logStart();

    launch();
    unsigned int framesDrawn = driveFrames(stopSignals);
    if (needsFinalCapture() && drawFrame(framesDrawn + 1, true))
    {
        ++framesDrawn;
    }
    if (stopSignals.received())
    {
        CCLog("engine2d: stopped by %s", StopSignals::nameOf(stopSignals.received()));
    }
    CCLog("engine2d: %u %s drawn", framesDrawn, framesDrawn == 1 ? "frame" : "frames");
    const bool screenshotWritten = writeScreenshot();
    m_application->shutdown();
    endDirector();
    m_surface->setStopRequest(nullptr);
    return screenshotWritten ? 0 : 1;
}

void AppController::launch()
{
    configureStorePlatform();
    startAnalytics();
    ShellHooks::quitApplication = [this] { requestQuit(); };
    ShellHooks::openUrl = [](const std::string& url) { UrlOpener::openURL(url); };
    m_application.reset(new AppDelegate());
    m_application->run();
    const std::string widgetMap = setting(VisibleWidgetMap::kSetting);
    if (!widgetMap.empty())
    {
        m_widgetMap.reset(new VisibleWidgetMap(widgetMap));
    }
    s_instance = this;
}

void AppController::configureStorePlatform()
{
    StorePlatform* platform = StorePlatform::sharedPlatform();
    platform->setAppId(std::atoi(setting(kStoreAppIdSetting).c_str()));
    platform->setAppKey(setting(kStoreAppKeySetting));
    platform->setIsNSlogData(false);
    platform->setIsLogOutPushLoginView(true);
    platform->setIsLongComet(true);
    platform->setRechargeOpen(true);
    platform->setRechargeAmount(kRechargeAmount);
    platform->setDelegate(&m_viewController);
    platform->setIsDeviceOrientationPortrait(true);
    platform->checkGameUpdate([](int checked, int newer, int forced) {
        CCLog("store platform: update checked %d, newer version %d, forced %d", checked, newer, forced);
    });
}

void AppController::startAnalytics()
{
    Analytics::startWithAppkey(setting(kAnalyticsKeySetting), kReportPolicy, kChannelId);
    Analytics::setAppVersion(kAppVersion);
}

// Both locations are checked before a window opens: a run that cannot read its
// resources or keep its settings is told so at once.
bool AppController::checkLocations() const
{
    const std::string resourceRoot = CCFileUtilsLinux::getResourceRoot();
    std::error_code error;
    if (!std::filesystem::is_directory(resourceRoot, error))
    {
        CCLog("engine2d: the resource root %s is not a directory", resourceRoot.c_str());
        return false;
    }
    const std::string writable = CCFileUtils::sharedFileUtils()->getWritablePath();
    if (!isWritableDirectory(writable))
    {
        CCLog("engine2d: the writable directory %s cannot be written", writable.c_str());
        return false;
    }
    if (!std::filesystem::is_regular_file(resourceRoot + kStringTablePath, error))
    {
        CCLog("engine2d: the resource root %s has no %s; the program cannot start", resourceRoot.c_str(),
              kStringTablePath);
        return false;
    }
    if (!StringManager::IsReadableTable(resourceRoot + kStringTablePath))
    {
        CCLog("engine2d: the resource root %s has a damaged %s; the program cannot start", resourceRoot.c_str(),
              kStringTablePath);
        return false;
    }
    return true;
}

bool AppController::openSurface()
{
    CCSurfaceConfig config;
    config.widthInPixels = m_options.widthInPixels;
    config.heightInPixels = m_options.heightInPixels;
    config.contentScaleFactor = m_options.screenScale;
    config.title = kTitle;
    config.fitDisplay = !m_options.sizeChosen;
    if (m_bHeadless)
    {
        m_surface.reset(CCHeadlessSurface::create(config));
    }
    else
    {
        m_surface.reset(CCWindowSurface::create(config));
    }
    return m_surface != nullptr;
}

// The drawing buffer, its read-back and the viewport must all hold the whole surface.
bool AppController::surfaceFitsGLLimits() const
{
    GLint viewportLimits[2] = {0, 0};
    GLint renderbufferLimit = 0;
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewportLimits);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbufferLimit);
    const int maxWidth = std::min(viewportLimits[0], renderbufferLimit);
    const int maxHeight = std::min(viewportLimits[1], renderbufferLimit);
    if (m_surface->getWidth() > maxWidth || m_surface->getHeight() > maxHeight)
    {
        CCLog("engine2d: this GL surface allows at most %dx%d pixels, not %dx%d", maxWidth, maxHeight,
              m_surface->getWidth(), m_surface->getHeight());
        return false;
    }
    return true;
}

void AppController::logStart() const
{
    const char* mode = m_options.headless ? "headless" : m_bHeadless ? "headless (no display)" : "in a window";
    const std::string screenshot =
        m_options.screenshotPath.empty() ? std::string("none") : absolute(m_options.screenshotPath);
    CCLog("engine2d: running %s; surface %dx%d pixels at scale %g; resources %s; writable %s; screenshot %s", mode,
          m_surface->getWidth(), m_surface->getHeight(), static_cast<double>(m_options.screenScale),
          CCFileUtilsLinux::getResourceRoot().c_str(), CCFileUtils::sharedFileUtils()->getWritablePath().c_str(),
          screenshot.c_str());
}

unsigned int AppController::driveFrames(const StopSignals& stopSignals)
{
    unsigned int framesDrawn = 0;
    // A stop signal ends the loop after the frame in progress, and never before the first
    // frame, so a screenshot always has a frame to keep.
    while ((framesDrawn == 0 || !stopSignals.received()) && !m_bQuitRequested && m_surface->pollEvents()
           && (m_options.frameLimit == 0 || framesDrawn < m_options.frameLimit))
    {
        // A screenshot is the last frame: with a frame limit only that one is kept.
        if (!drawFrame(framesDrawn + 1, !m_options.screenshotPath.empty() && isLastFrame(framesDrawn + 1)))
        {
            break;
        }
        ++framesDrawn;
    }
    return framesDrawn;
}

bool AppController::drawFrame(unsigned int frameNumber, bool capture)
{
    m_surface->setFrameCaptureEnabled(capture);
    advanceHeadlessClock(frameNumber);
    const bool drawn = CCDirectorCaller::stepFrame();
    if (drawn && m_widgetMap)
    {
        m_widgetMap->write();
    }
    return drawn;
}

// A run that ends before its frame limit (a stop signal, a quit, a closed window) has
// kept no frame yet: one more frame, captured, is the screenshot of how the run ended.
bool AppController::needsFinalCapture() const
{
    return !m_options.screenshotPath.empty() && m_surface->capturedFrame().empty();
}

bool AppController::isLastFrame(unsigned int frameNumber) const
{
    return m_options.frameLimit == 0 || frameNumber == m_options.frameLimit;
}

bool AppController::writeScreenshot() const
{
    if (m_options.screenshotPath.empty())
    {
        return true;
    }
    if (!m_surface->writeCapturedFrame(m_options.screenshotPath))
    {
        return false;
    }
    CCLog("engine2d: screenshot written to %s", absolute(m_options.screenshotPath).c_str());
    return true;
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
