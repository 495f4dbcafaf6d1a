#ifndef PLATFORM_LINUX_APPCONTROLLER_H
#define PLATFORM_LINUX_APPCONTROLLER_H

#include <memory>

#include "Classes/AppDelegate.h"
#include "LaunchOptions.h"
#include "RootViewController.h"
#include "platform/linux/CCGLSurface.h"

class StopSignals;
class VisibleWidgetMap;

// Sets the program up as the options say: file locations, the device, a window or a
// headless surface; then runs the application and drives its frames until the window
// closes, the director ends, the frame limit is reached or a stop signal arrives.
class AppController
{
public:
    explicit AppController(const LaunchOptions& options);
    ~AppController();

    // The program's exit status.
    int run();

    // The controller once the launch has finished; null before.
    static AppController* shareInstance();
    // Ends the main loop after the frame in progress; the program then shuts down in order.
    void requestQuit() { m_bQuitRequested = true; }

private:
    bool checkLocations() const;
    bool openSurface();
    bool surfaceFitsGLLimits() const;
    void logStart() const;
    void launch();
    void configureStorePlatform();
    void startAnalytics();
    unsigned int driveFrames(const StopSignals& stopSignals);
    bool drawFrame(unsigned int frameNumber, bool capture);
    bool needsFinalCapture() const;
    bool isLastFrame(unsigned int framesDrawn) const;
    bool writeScreenshot() const;
    void endDirector();

    LaunchOptions m_options;
    bool m_bHeadless;
    std::unique_ptr<engine2d::CCGLSurface> m_surface;
    std::unique_ptr<AppDelegate> m_application;
    RootViewController m_viewController;
    // Only for tests that drive the window: where the visible widgets stand.
    std::unique_ptr<VisibleWidgetMap> m_widgetMap;
    bool m_bQuitRequested;

    static AppController* s_instance;
};

#endif
