/*
 * Turns a fraction of time into a value on the way from start_ to end_, along the chosen curve.
 * From t = 1 on, the result is exactly end_, whatever the curve; t is expected not to be negative.
 */
#include "CDFloatInterpolator.h"

#include <cmath>

namespace {

// The exponential curve starts at 2^-10 of the way, a thousandth above zero; removing it
// lets a rise begin where it should.
const float kExponentialOffset = 0.001f;
const float kExponentialSteepness = 10.0f;

} // namespace

CDFloatInterpolator::CDFloatInterpolator()
    : interpolationType_(kIT_Linear)
    , start_(0.0f)
    , end_(0.0f)
{
}

bool CDFloatInterpolator::init(tCDInterpolationType type, float startVal, float endVal)
{
    interpolationType_ = type;
    start_ = startVal;
    end_ = endVal;
    return true;
}

float CDFloatInterpolator::interpolate(float t) const
{
    if (t >= 1.0f)
    {
        return end_;
    }
    const float range = end_ - start_;
    switch (interpolationType_)
    {
    case kIT_Linear:
        return start_ + t * range;
    case kIT_SCurve:
        // Slow at both ends: t = 0.25 covers 0.0625 * 2.5, about 0.16 of the range.
        return start_ + t * t * (3.0f - 2.0f * t) * range;
    case kIT_Exponential:
        if (end_ > start_)
        {
            // Without this case the offset, slightly larger than 2^-10, would put the result just
            // below start_.
            if (t == 0.0f)
            {
                return start_;
            }
            return start_ + (std::pow(2.0f, kExponentialSteepness * (t - 1.0f)) - kExponentialOffset) * range;
        }
        // A fall drops fastest at the beginning: at t = 0.1 half the range is already covered.
        return start_ + range * (1.0f - std::pow(2.0f, -kExponentialSteepness * t));
    default:
        return 0.0f;
    }
}
