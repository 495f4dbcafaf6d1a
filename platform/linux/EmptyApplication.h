#ifndef PLATFORM_LINUX_EMPTYAPPLICATION_H
#define PLATFORM_LINUX_EMPTYAPPLICATION_H

#include "platform/linux/CCApplication.h"

// The application until the game arrives: it gives the director its GL view and runs
// an empty scene, so every frame ticks the scheduler, clears and presents.
class EmptyApplication : public engine2d::CCApplication
{
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

#endif
