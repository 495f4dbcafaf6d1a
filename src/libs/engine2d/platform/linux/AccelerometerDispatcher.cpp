/*
 * Pulls due samples from a source and passes them one by one to a single delegate. Source and
 * delegate can be set in either order. The update interval is kept here, so it outlasts a change
 * of source.
 */
#include "platform/linux/AccelerometerDispatcher.h"

#include "platform/linux/CCAccelerometerSource.h"

NS_CC_BEGIN

namespace {

// A platform accelerometer reports ten times a second until asked otherwise.
const double kDefaultUpdateInterval = 0.1;

} // namespace

AccelerometerDispatcher* AccelerometerDispatcher::sharedAccelerometerDispather()
{
    static AccelerometerDispatcher instance;
    return &instance;
}

AccelerometerDispatcher::AccelerometerDispatcher()
    : m_pDelegate(nullptr)
    , m_pSource(nullptr)
    , m_updateInterval(kDefaultUpdateInterval)
{
}

void AccelerometerDispatcher::addDelegate(CCAccelerometerDelegate* pDelegate)
{
    m_pDelegate = pDelegate;
}

void AccelerometerDispatcher::setAccelerometerInterval(float interval)
{
    m_updateInterval = interval;
    if (m_pSource)
    {
        m_pSource->setUpdateInterval(m_updateInterval);
    }
}

void AccelerometerDispatcher::setSampleSource(CCAccelerometerSource* source)
{
    m_pSource = source;
    // A source attached after the interval was chosen still learns of it here.
    if (m_pSource)
    {
        m_pSource->setUpdateInterval(m_updateInterval);
    }
}

void AccelerometerDispatcher::didAccelerate(const CCAcceleration& sample)
{
    if (!m_pDelegate)
    {
        return;
    }
    // The game runs in portrait, where the platform's axes are the interface's axes.
    m_acceleration = sample;
    // The delegate gets a pointer to the member, which the next sample overwrites, so it must copy
    // what it wants to keep.
    m_pDelegate->didAccelerate(&m_acceleration);
}

void AccelerometerDispatcher::deliverPendingSamples()
{
    // Without a delegate the source is not asked, so its due samples are not used up.
    if (!m_pDelegate || !m_pSource)
    {
        return;
    }
    CCAcceleration sample;
    while (m_pSource->nextSample(sample))
    {
        didAccelerate(sample);
    }
}

NS_CC_END
