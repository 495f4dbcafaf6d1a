#ifndef TESTS_SUPPORT_FIXEDSTEPCLOCK_H
#define TESTS_SUPPORT_FIXEDSTEPCLOCK_H

namespace testkit {

// While it lives, the director (and anything else reading CCTime) sees a clock that moves
// only when the test moves it. One clock at a time. The clock counts in seconds and hands
// out whole microseconds, rounded from the exact total, so steps of 1/60 s never drift:
// 60 steps are exactly one second.
class FixedStepClock
{
public:
    static constexpr double kFrame = 1.0 / 60.0;

    FixedStepClock();
    ~FixedStepClock();
    FixedStepClock(const FixedStepClock&) = delete;
    FixedStepClock& operator=(const FixedStepClock&) = delete;

    // One frame of 1/60 s.
    void step();
    // Any amount, negative to move the clock backwards.
    void advance(double seconds);
    // While set, every read of the clock fails.
    void setFailing(bool failing);
    double now() const;
};

} // namespace testkit

#endif
