#ifndef PLATFORM_LINUX_APPCONTROLLER_H
#define PLATFORM_LINUX_APPCONTROLLER_H

#include <memory>

#include "EmptyApplication.h"
#include "LaunchOptions.h"
#include "platform/linux/CCGLSurface.h"

class StopSignals;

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

private:
    bool checkLocations() const;
    bool openSurface();
    bool surfaceFitsGLLimits() const;
    void logStart() const;
    unsigned int driveFrames(const StopSignals& stopSignals);
    bool isLastFrame(unsigned int framesDrawn) const;
    bool writeScreenshot() const;
    void endDirector();

    LaunchOptions m_options;
    bool m_bHeadless;
    std::unique_ptr<engine2d::CCGLSurface> m_surface;
    std::unique_ptr<EmptyApplication> m_application;
};

#endif
