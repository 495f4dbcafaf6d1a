#ifndef ENGINE2D_PLATFORM_LINUX_ACCELEROMETERDISPATCHER_H
#define ENGINE2D_PLATFORM_LINUX_ACCELEROMETERDISPATCHER_H

#include "platform/linux/CCAccelerometerDelegate.h"

NS_CC_BEGIN

class CCAccelerometerSource;

// Carries samples from the platform's source to the one delegate. Samples are
// delivered between frames, on the main thread.
class AccelerometerDispatcher
{
public:
    static AccelerometerDispatcher* sharedAccelerometerDispather();

    // A delegate attaches the dispatcher to the sample source; null detaches it.
    void addDelegate(CCAccelerometerDelegate* pDelegate);
    void setAccelerometerInterval(float interval);
    // The source is not owned; null stands for a machine without an accelerometer.
    void setSampleSource(CCAccelerometerSource* source);

    // The platform's sample callback: ignored without a delegate, otherwise the
    // delegate receives the sample (the same object every time).
    void didAccelerate(const CCAcceleration& sample);
    // Hands every sample the source has due to the delegate.
    void deliverPendingSamples();

private:
    AccelerometerDispatcher();

    CCAccelerometerDelegate* m_pDelegate;
    CCAcceleration m_acceleration;
    CCAccelerometerSource* m_pSource;
    double m_updateInterval;
};

NS_CC_END

#endif
