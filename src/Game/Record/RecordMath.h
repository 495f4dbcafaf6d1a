#ifndef GAME_RECORD_RECORDMATH_H
#define GAME_RECORD_RECORDMATH_H

// The value rules of the records run in single precision, as the game has always shown its
// numbers: the same sums in double precision land on another integer now and then (a growth
// of 0.35 over 10 levels is 3.5 in float and 3.4999999 in double).
class RecordMath
{
public:
    // Cut toward zero; a value beyond int32 saturates and NaN gives 0, since table data
    // arrives with hot updates and must not reach an undefined conversion.
    static int Cut(float value);
    // A sum of numbers from the server and the tables, held within int32.
    static int Saturate(long long value);
    // The level count a per-level growth applies to, as float: level - 1 without overflow.
    static float LevelsAboveFirst(int level);
};

#endif
