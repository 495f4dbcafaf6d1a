#ifndef ENGINE2D_PLATFORM_LINUX_CCDIRECTORCALLER_H
#define ENGINE2D_PLATFORM_LINUX_CCDIRECTORCALLER_H

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

// The frame driver: while its display link runs, each frame calls the director's main
// loop. In a window the surface's swap interval paces the frames in whole display
// refreshes; headless, whoever runs the loop steps it one frame at a time.
class CCDirectorCaller
{
public:
    static CCDirectorCaller* sharedDirectorCaller();
    static void destroy();

    // Drives one frame, delivering pending accelerometer samples first, when the
    // display link runs; false when there is no running driver.
    static bool stepFrame();

    void startMainLoop();
    void setAnimationInterval(double seconds);
    void doCaller();
    bool isRunning() const;

    int interval() const;
    void setInterval(int interval);

private:
    CCDirectorCaller();
    void invalidate();
    void scheduleDisplayLink();

    bool m_bDisplayLinkRunning;
    int m_nInterval;
};

NS_CC_END

#endif
