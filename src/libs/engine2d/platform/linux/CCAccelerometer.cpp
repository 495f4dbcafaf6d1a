/*
 * Forwards both calls to the shared dispatcher and keeps no state, so every instance sets the same
 * delegate and interval.
 */
#include "platform/linux/CCAccelerometer.h"

#include "platform/linux/AccelerometerDispatcher.h"

NS_CC_BEGIN

void CCAccelerometer::setDelegate(CCAccelerometerDelegate* pDelegate)
{
    AccelerometerDispatcher::sharedAccelerometerDispather()->addDelegate(pDelegate);
}

void CCAccelerometer::setAccelerometerInterval(float interval)
{
    AccelerometerDispatcher::sharedAccelerometerDispather()->setAccelerometerInterval(interval);
}

NS_CC_END
