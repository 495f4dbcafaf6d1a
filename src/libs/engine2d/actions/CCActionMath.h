#ifndef ENGINE2D_ACTIONS_CCACTIONMATH_H
#define ENGINE2D_ACTIONS_CCACTIONMATH_H

#include <cmath>
#include <cstdint>

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

// Action arithmetic is single precision throughout; these are the float values the curves,
// angles and camera sweeps are defined with.
constexpr float kCCActionPi = 3.1415927f;
constexpr float kCCActionHalfPi = 1.5707964f;
constexpr float kCCActionDegreesToRadians = 0.017453292f;
constexpr float kCCActionRadiansToDegrees = 57.29578f;

// How far the back eases pull back before they go (and overshoot at the end).
constexpr float kCCEaseBackOvershoot = 1.70158f;

constexpr float kCCActionFullTurn = 360.0f;
constexpr float kCCActionHalfTurn = 180.0f;

// The turn in degrees from start to destination, taken the other way round when it is
// more than half a turn.
inline float ccActionShortTurn(float destination, float start)
{
    float diff = destination - start;
    if (diff > kCCActionHalfTurn)
    {
        diff -= kCCActionFullTurn;
    }
    if (diff < -kCCActionHalfTurn)
    {
        diff += kCCActionFullTurn;
    }
    return diff;
}

// A colour or opacity channel computed as a float is truncated toward zero and only its low
// 8 bits are written: values past 255 or below 0 wrap round instead of being clamped.
inline unsigned char ccActionChannel(float value)
{
    return static_cast<unsigned char>(static_cast<int32_t>(value));
}

// The rate eases' power. The common rates 1 and 2 are exact as a copy and a product, and
// cost a small part of the library call that every step of an ease would otherwise make.
inline float ccActionPower(float base, float exponent)
{
    if (exponent == 2.0f)
    {
        return base * base;
    }
    if (exponent == 1.0f)
    {
        return base;
    }
    return powf(base, exponent);
}

NS_CC_END

#endif
