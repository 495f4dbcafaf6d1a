#ifndef ENGINE2D_PLATFORM_LINUX_CCACCELEROMETER_H
#define ENGINE2D_PLATFORM_LINUX_CCACCELEROMETER_H

#include "platform/linux/CCAccelerometerDelegate.h"

NS_CC_BEGIN

// The engine's accelerometer: layers register here, the shared dispatcher delivers.
class CCAccelerometer
{
public:
    void setDelegate(CCAccelerometerDelegate* pDelegate);
    void setAccelerometerInterval(float interval);
};

NS_CC_END

#endif
