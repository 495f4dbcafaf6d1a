/*
 * Maps elapsed time to an eased fraction for a chosen curve type. The entry point divides time by
 * duration and first tries the curves that need only that fraction; the exponential, elastic and
 * two-sided bounce curves, which also look at time or duration, come second. A type that neither
 * switch lists gets the sine ease-in-out. Nothing is clamped, and the back and elastic curves
 * leave the range 0 to 1 on the way.
 */
#include "Editor/Armature/utils/CCTweenFunction.h"

#include <cmath>

NS_CC_EXT_BEGIN

namespace {

const double kPi = 3.141592653589793;
// With this value the back ease-in dips to about -0.1 near t = 0.42 before it rises.
const float kBackOvershoot = 1.70158f;
const float kBackInOutOvershoot = 2.5949094f;
const float kElasticPeriod = 0.3f;
const float kElasticInOutPeriod = 0.45f;
const float kBounceSpan = 2.75f;
// This is 2.75 squared, so the first bounce arc reaches exactly 1 at t = 1 / 2.75.
const float kBounceFactor = 7.5625f;

float sine(double angle)
{
    return static_cast<float>(std::sin(angle));
}

float cosine(double angle)
{
    return static_cast<float>(std::cos(angle));
}

float powerOfTwo(float exponent)
{
    return static_cast<float>(std::pow(2.0, static_cast<double>(exponent)));
}

float root(float value)
{
    return static_cast<float>(std::sqrt(static_cast<double>(value)));
}

// The bounce-out curve of a fraction t of the span.
float bounceOut(float t)
{
    if (t < 1.0f / kBounceSpan)
    {
        return kBounceFactor * t * t;
    }
    if (t < 2.0f / kBounceSpan)
    {
        // Each later arc is centred on its own low point and meets its neighbours at 1. Here the
        // edges lie 0.5 / 2.75 from the centre, which adds 0.25 to 0.75.
        t -= 1.5f / kBounceSpan;
        return kBounceFactor * t * t + 0.75f;
    }
    if (t < 2.5f / kBounceSpan)
    {
        t -= 2.25f / kBounceSpan;
        return kBounceFactor * t * t + 0.9375f;
    }
    t -= 2.625f / kBounceSpan;
    return kBounceFactor * t * t + 0.984375f;
}

float sineInOut(float t)
{
    return -(cosine(kPi * t) - 1.0f) / 2.0f;
}

float elasticIn(float time, float t, float duration)
{
    // Without this the curve would start slightly off zero, at about -0.0005.
    if (time == 0.0f)
    {
        return 0.0f;
    }
    if (t == 1.0f)
    {
        return 1.0f;
    }
    const float p = duration * kElasticPeriod;
    // A quarter-period shift puts the sine at -1 when t is 1, so the curve lands on 1. The period
    // scales with duration, which therefore cancels out of the angle.
    const float s = p / 4.0f;
    t -= 1.0f;
    return -(powerOfTwo(10.0f * t) * sine((t * duration - s) * (2.0 * kPi) / p));
}

float elasticOut(float time, float t, float duration)
{
    if (time == 0.0f)
    {
        return 0.0f;
    }
    // The decaying wave is still about 0.0005 above 1 here, so the end value is returned outright.
    if (t == 1.0f)
    {
        return 1.0f;
    }
    const float p = duration * kElasticPeriod;
    const float s = p / 4.0f;
    return powerOfTwo(-10.0f * t) * sine((t * duration - s) * (2.0 * kPi) / p) + 1.0f;
}

float elasticInOut(float time, float t, float duration)
{
    if (time == 0.0f)
    {
        return 0.0f;
    }
    if (t == 1.0f)
    {
        return 1.0f;
    }
    const float p = duration * kElasticInOutPeriod;
    const float s = p / 4.0f;
    // Recentres the fraction to run from -1 to 1. At u = 0 the wave is -1 and both branches give
    // 0.5, so the halves join without a jump.
    const float u = 2.0f * t - 1.0f;
    const float wave = sine((u * duration - s) * (2.0 * kPi) / p);
    if (u < 0.0f)
    {
        return -0.5f * powerOfTwo(10.0f * u) * wave;
    }
    return powerOfTwo(-10.0f * u) * wave * 0.5f + 1.0f;
}

float expoInOut(float time, float t, float duration)
{
    // The powers of two never reach zero, so both ends need exact returns; the formulas would give
    // about 0.0005 and 0.9995.
    if (time == 0.0f)
    {
        return 0.0f;
    }
    if (time == duration)
    {
        return 1.0f;
    }
    const float u = 2.0f * t;
    if (u < 1.0f)
    {
        return powerOfTwo(10.0f * (u - 1.0f)) / 2.0f;
    }
    return (2.0f - powerOfTwo(-10.0f * (u - 1.0f))) / 2.0f;
}

// The curves whose value depends on the fraction alone.
float polynomial(int type, float t, bool& known)
{
    // The two-sided curves switch formula at u = 1, the middle of the tween, where both halves
    // equal 0.5.
    const float u = 2.0f * t;
    known = true;
    switch (type)
    {
    case Linear: return t;
    case Sine_EaseIn: return 1.0f - cosine(t * (kPi / 2.0));
    case Sine_EaseOut: return sine(t * (kPi / 2.0));
    case Quad_EaseIn: return t * t;
    case Quad_EaseOut: return -t * (t - 2.0f);
    case Quad_EaseInOut: return u < 1.0f ? u * u / 2.0f : -((u - 1.0f) * (u - 3.0f) - 1.0f) / 2.0f;
    case Cubic_EaseIn: return t * t * t;
    case Cubic_EaseOut: return (t - 1.0f) * (t - 1.0f) * (t - 1.0f) + 1.0f;
    case Cubic_EaseInOut:
        return u < 1.0f ? u * u * u / 2.0f : ((u - 2.0f) * (u - 2.0f) * (u - 2.0f) + 2.0f) / 2.0f;
    case Quart_EaseIn: return t * t * t * t;
    // An even power loses the sign of t - 1, so the quartic is negated, while the cubic and
    // quintic just add 1.
    case Quart_EaseOut: return -((t - 1.0f) * (t - 1.0f) * (t - 1.0f) * (t - 1.0f) - 1.0f);
    case Quart_EaseInOut:
        return u < 1.0f ? u * u * u * u / 2.0f
                        : -((u - 2.0f) * (u - 2.0f) * (u - 2.0f) * (u - 2.0f) - 2.0f) / 2.0f;
    case Quint_EaseIn: return t * t * t * t * t;
    case Quint_EaseOut: return (t - 1.0f) * (t - 1.0f) * (t - 1.0f) * (t - 1.0f) * (t - 1.0f) + 1.0f;
    case Quint_EaseInOut:
        return u < 1.0f ? u * u * u * u * u / 2.0f
                        : ((u - 2.0f) * (u - 2.0f) * (u - 2.0f) * (u - 2.0f) * (u - 2.0f) + 2.0f) / 2.0f;
    // Past t = 1 this takes the root of a negative number and yields NaN.
    case Circ_EaseIn: return -(root(1.0f - t * t) - 1.0f);
    case Circ_EaseOut: return root(1.0f - (t - 1.0f) * (t - 1.0f));
    case Circ_EaseInOut:
        return u < 1.0f ? -(root(1.0f - u * u) - 1.0f) / 2.0f : (root(1.0f - (u - 2.0f) * (u - 2.0f)) + 1.0f) / 2.0f;
    case Back_EaseIn: return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
    case Back_EaseOut:
        return (t - 1.0f) * (t - 1.0f) * ((kBackOvershoot + 1.0f) * (t - 1.0f) + kBackOvershoot) + 1.0f;
    case Back_EaseInOut:
        return u < 1.0f ? u * u * ((kBackInOutOvershoot + 1.0f) * u - kBackInOutOvershoot) / 2.0f
                        : ((u - 2.0f) * (u - 2.0f) * ((kBackInOutOvershoot + 1.0f) * (u - 2.0f) + kBackInOutOvershoot)
                           + 2.0f) / 2.0f;
    // Ease-in is ease-out run backwards and turned upside down.
    case Bounce_EaseIn: return 1.0f - bounceOut(1.0f - t);
    case Bounce_EaseOut: return bounceOut(t);
    default: known = false; return 0.0f;
    }
}

} // namespace

// The first two arguments are ignored, so callers get a fraction and must scale it to their own
// range. The duration must not be zero.
float CCTweenFunction::tweenTo(float, float, float time, float duration, int tweenType)
{
    const float t = time / duration;
    bool known = false;
    const float value = polynomial(tweenType, t, known);
    if (known)
    {
        return value;
    }
    switch (tweenType)
    {
    case Expo_EaseIn: return time == 0.0f ? 0.0f : powerOfTwo(10.0f * (t - 1.0f));
    case Expo_EaseOut: return time == duration ? 1.0f : 1.0f - powerOfTwo(-10.0f * t);
    case Expo_EaseInOut: return expoInOut(time, t, duration);
    case Elastic_EaseIn: return elasticIn(time, t, duration);
    case Elastic_EaseOut: return elasticOut(time, t, duration);
    case Elastic_EaseInOut: return elasticInOut(time, t, duration);
    case Bounce_EaseInOut: return bounceEaseInOut(time, 0.0f, 1.0f, duration);
    default: return sineInOut(t);
    }
}

// Unlike the other curves, this one applies a start value and a change, where change is a
// difference and not the end value. The first half is a mirrored bounce-out at double speed, the
// second a plain one. With begin 10, change 20 and a quarter of the duration gone, bounceOut(0.5)
// is 0.765625 and the result is 12.34375.
float CCTweenFunction::bounceEaseInOut(float time, float begin, float change, float duration)
{
    if (time < duration / 2.0f)
    {
        return (change - change * bounceOut((duration - 2.0f * time) / duration)) / 2.0f + begin;
    }
    return change * bounceOut((2.0f * time - duration) / duration) / 2.0f + change / 2.0f + begin;
}

NS_CC_EXT_END
