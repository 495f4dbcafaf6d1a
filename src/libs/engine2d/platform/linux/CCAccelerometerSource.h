#ifndef ENGINE2D_PLATFORM_LINUX_CCACCELEROMETERSOURCE_H
#define ENGINE2D_PLATFORM_LINUX_CCACCELEROMETERSOURCE_H

#include "platform/linux/CCAccelerometerDelegate.h"

NS_CC_BEGIN

// Where accelerometer samples come from on a machine without one: a sensor reader,
// a recording, or a test's script of samples.
class CCAccelerometerSource
{
public:
    virtual ~CCAccelerometerSource() {}
    // The interval between samples the engine asks for.
    virtual void setUpdateInterval(double seconds) = 0;
    // Hands out the next sample that is due; false when none is.
    virtual bool nextSample(CCAcceleration& sample) = 0;
};

NS_CC_END

#endif
