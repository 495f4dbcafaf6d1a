/*
 * Narrows floats and 64-bit sums to int, stopping at the int32 limits instead of overflowing.
 */
#include "Game/Record/RecordMath.h"

#include <climits>
#include <cstdint>

int RecordMath::Cut(float value)
{
    // INT_MAX is not a float; 2^31 is the first float above every int32.
    const float kAboveInt32 = 2147483648.0f;
    // NaN alone differs from itself; it would slip past both range checks into an undefined cast.
    if (value != value)
    {
        return 0;
    }
    if (value >= kAboveInt32)
    {
        return INT_MAX;
    }
    if (value <= -kAboveInt32)
    {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

int RecordMath::Saturate(long long value)
{
    if (value > INT_MAX)
    {
        return INT_MAX;
    }
    if (value < INT_MIN)
    {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

float RecordMath::LevelsAboveFirst(int level)
{
    // Widened before subtracting, so INT_MIN cannot overflow; level 1 gives 0.
    return static_cast<float>(static_cast<int64_t>(level) - 1);
}
