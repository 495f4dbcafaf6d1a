#ifndef ENGINE2D_KAZMATH_UTILITY_H
#define ENGINE2D_KAZMATH_UTILITY_H

// The matrix kit's scalar type and the angle conversion it needs.

typedef float kmScalar;

const kmScalar kmPI = 3.14159265358979323846f;

inline kmScalar kmDegreesToRadians(kmScalar degrees)
{
    return degrees * (kmPI / 180.0f);
}

#endif
