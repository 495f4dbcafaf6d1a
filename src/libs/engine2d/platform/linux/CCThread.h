#ifndef ENGINE2D_PLATFORM_LINUX_CCTHREAD_H
#define ENGINE2D_PLATFORM_LINUX_CCTHREAD_H

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

// Held by a worker thread that calls platform code, for the thread's lifetime.
class CCThread
{
public:
    // Linux platform calls need no per-thread autorelease pool, so there is none to
    // make; the call stays for the workers that make it.
    void createAutoreleasePool();
};

NS_CC_END

#endif
