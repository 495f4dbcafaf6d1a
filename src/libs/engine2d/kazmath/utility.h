#ifndef ENGINE2D_KAZMATH_UTILITY_H
#define ENGINE2D_KAZMATH_UTILITY_H

// The matrix kit's scalar and truth types, and the angle conversion it needs.

typedef float kmScalar;
typedef unsigned char kmBool;

#define KM_TRUE 1
#define KM_FALSE 0

const kmScalar kmPI = 3.14159265358979323846f;

inline kmScalar kmDegreesToRadians(kmScalar degrees)
{
    return degrees * (kmPI / 180.0f);
}

#endif
