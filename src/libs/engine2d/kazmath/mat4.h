#ifndef ENGINE2D_KAZMATH_MAT4_H
#define ENGINE2D_KAZMATH_MAT4_H

#include "kazmath/utility.h"

struct kmVec3;

// A 4x4 matrix stored column by column, as GL reads it: element [column * 4 + row],
// so elements 12, 13 and 14 hold the translation.
struct kmMat4
{
    kmScalar mat[16];
};

// Every function writes its result to pOut and returns pOut; pOut may alias an input.
kmMat4* kmMat4Identity(kmMat4* pOut);
// pM1 x pM2: a point is transformed by pM2 first, then by pM1.
kmMat4* kmMat4Multiply(kmMat4* pOut, const kmMat4* pM1, const kmMat4* pM2);
// Null, with pOut untouched, when pM is singular.
kmMat4* kmMat4Inverse(kmMat4* pOut, const kmMat4* pM);

kmMat4* kmMat4Translation(kmMat4* pOut, kmScalar x, kmScalar y, kmScalar z);
kmMat4* kmMat4Scaling(kmMat4* pOut, kmScalar x, kmScalar y, kmScalar z);
// A counter-clockwise rotation by radians about the axis (normalised here).
kmMat4* kmMat4RotationAxisAngle(kmMat4* pOut, const kmVec3* axis, kmScalar radians);

// The projections follow GL's conventions: the view looks down -z, and the box or
// frustum between the near and far planes maps onto the cube from -1 to 1.
kmMat4* kmMat4OrthographicProjection(kmMat4* pOut, kmScalar left, kmScalar right,
                                     kmScalar bottom, kmScalar top,
                                     kmScalar nearVal, kmScalar farVal);
// fovY is the full vertical field of view in degrees; aspect is width over height.
kmMat4* kmMat4PerspectiveProjection(kmMat4* pOut, kmScalar fovY, kmScalar aspect,
                                    kmScalar zNear, kmScalar zFar);
// The view matrix of an eye at pEye looking at pCenter with pUp pointing up.
kmMat4* kmMat4LookAt(kmMat4* pOut, const kmVec3* pEye, const kmVec3* pCenter, const kmVec3* pUp);

#endif
