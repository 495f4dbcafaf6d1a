/*
 * Follows acceleration samples from a source through the shared AccelerometerDispatcher to a
 * delegate. ScriptedSource hands out queued samples and remembers the interval it was given, while
 * RecordingDelegate keeps what arrives. The dispatcher outlives each test, so the fixture plugs
 * its own source in at the start and takes source and delegate out at the end.
 */
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "EngineReset.h"
#include "platform/linux/AccelerometerDispatcher.h"
#include "platform/linux/CCAccelerometer.h"
#include "platform/linux/CCAccelerometerSource.h"
#include "platform/linux/CCDirectorCaller.h"

using namespace engine2d;

namespace {

class ScriptedSource : public CCAccelerometerSource
{
public:
    void setUpdateInterval(double seconds) override { interval = seconds; }
    // Returning false means that nothing is due, and `sample` is then left as it was.
    bool nextSample(CCAcceleration& sample) override
    {
        if (pending.empty())
        {
            return false;
        }
        sample = pending.front();
        pending.pop_front();
        return true;
    }

    std::deque<CCAcceleration> pending;
    // A negative start value shows whether an interval was ever passed on.
    double interval = -1.0;
};

class RecordingDelegate : public CCAccelerometerDelegate
{
public:
    // Keeps the pointer and a copy. The dispatcher reuses one object, so through the pointer alone
    // the first sample would look like the last.
    void didAccelerate(CCAcceleration* pAccelerationValue) override
    {
        objects.push_back(pAccelerationValue);
        values.push_back(*pAccelerationValue);
    }

    std::vector<CCAcceleration*> objects;
    std::vector<CCAcceleration> values;
};

CCAcceleration sample(double x, double y, double z, double timestamp)
{
    CCAcceleration acceleration;
    acceleration.x = x;
    acceleration.y = y;
    acceleration.z = z;
    acceleration.timestamp = timestamp;
    return acceleration;
}

class AccelerometerTest : public ::testing::Test
{
protected:
    void SetUp() override { AccelerometerDispatcher::sharedAccelerometerDispather()->setSampleSource(&source); }
    // Runs before the fixture's members are destroyed, so the shared dispatcher is not left
    // pointing at them.
    void TearDown() override
    {
        accelerometer.setDelegate(nullptr);
        AccelerometerDispatcher::sharedAccelerometerDispather()->setSampleSource(nullptr);
    }

    CCAccelerometer accelerometer;
    ScriptedSource source;
    RecordingDelegate delegate;
};

TEST_F(AccelerometerTest, SamplesWaitForADelegate)
{
    source.pending.push_back(sample(0.1, 0.2, 0.3, 1.0));
    AccelerometerDispatcher::sharedAccelerometerDispather()->deliverPendingSamples();
    // A sample pushed in directly while no delegate is set is lost, not queued: later just one
    // value arrives, the one that waited in the source.
    AccelerometerDispatcher::sharedAccelerometerDispather()->didAccelerate(sample(1, 1, 1, 1));
    EXPECT_EQ(1u, source.pending.size()) << "a detached dispatcher does not drain the source";

    accelerometer.setDelegate(&delegate);
    AccelerometerDispatcher::sharedAccelerometerDispather()->deliverPendingSamples();
    ASSERT_EQ(1u, delegate.values.size());
    EXPECT_DOUBLE_EQ(0.2, delegate.values[0].y);
}

TEST_F(AccelerometerTest, EverySampleReachesTheDelegateInOneReusedObject)
{
    accelerometer.setDelegate(&delegate);
    // Two samples are queued and a single delivery call must pass on both, oldest first.
    source.pending = {sample(0.1, 0.2, 0.3, 1.0), sample(-0.4, 0.5, -0.6, 1.1)};
    AccelerometerDispatcher::sharedAccelerometerDispather()->deliverPendingSamples();

    ASSERT_EQ(2u, delegate.values.size());
    EXPECT_EQ(delegate.objects[0], delegate.objects[1]);
    EXPECT_DOUBLE_EQ(0.1, delegate.values[0].x);
    EXPECT_DOUBLE_EQ(0.3, delegate.values[0].z);
    EXPECT_DOUBLE_EQ(-0.4, delegate.values[1].x);
    EXPECT_DOUBLE_EQ(1.1, delegate.values[1].timestamp);
}

TEST_F(AccelerometerTest, IntervalReachesTheSource)
{
    // 0.5 is exact in binary, so the step from float to double loses nothing.
    accelerometer.setAccelerometerInterval(0.5f);
    EXPECT_DOUBLE_EQ(0.5, source.interval);

    ScriptedSource later;
    // No interval is set again after the switch, so the dispatcher must have remembered it.
    AccelerometerDispatcher::sharedAccelerometerDispather()->setSampleSource(&later);
    EXPECT_DOUBLE_EQ(0.5, later.interval) << "a new source learns the interval asked for";
}

TEST_F(AccelerometerTest, TheFrameDriverDeliversDueSamplesBeforeEachFrame)
{
    accelerometer.setDelegate(&delegate);
    source.pending = {sample(0.0, -1.0, 0.0, 2.0)};
    // A step without a driver returns false and also leaves the source untouched.
    EXPECT_FALSE(CCDirectorCaller::stepFrame()) << "no driver yet";
    EXPECT_EQ(1u, source.pending.size());

    CCDirectorCaller::sharedDirectorCaller()->startMainLoop();
    // Nothing here calls deliverPendingSamples, so the delivery comes from the step itself.
    EXPECT_TRUE(CCDirectorCaller::stepFrame());
    ASSERT_EQ(1u, delegate.values.size());
    EXPECT_DOUBLE_EQ(-1.0, delegate.values[0].y);

    // Removes the driver this test started; a later test that expects none, as the check above
    // does, would fail otherwise.
    CCDirectorCaller::destroy();
    testkit::purgeEngine();
}

} // namespace
