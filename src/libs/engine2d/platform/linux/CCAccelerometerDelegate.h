#ifndef ENGINE2D_PLATFORM_LINUX_CCACCELEROMETERDELEGATE_H
#define ENGINE2D_PLATFORM_LINUX_CCACCELEROMETERDELEGATE_H

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

// One accelerometer sample: the acceleration on each axis and when it was taken.
class CCAcceleration
{
public:
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double timestamp = 0.0;
};

// Receives accelerometer samples (layers implement it).
class CCAccelerometerDelegate
{
public:
    virtual ~CCAccelerometerDelegate() {}
    virtual void didAccelerate(CCAcceleration* pAccelerationValue) = 0;
};

NS_CC_END

#endif
