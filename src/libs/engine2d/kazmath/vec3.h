#ifndef ENGINE2D_KAZMATH_VEC3_H
#define ENGINE2D_KAZMATH_VEC3_H

#include "kazmath/utility.h"

struct kmMat4;

struct kmVec3
{
    kmScalar x;
    kmScalar y;
    kmScalar z;
};

// Every function writes its result to pOut and returns pOut; pOut may alias an input.
kmVec3* kmVec3Fill(kmVec3* pOut, kmScalar x, kmScalar y, kmScalar z);
kmScalar kmVec3Length(const kmVec3* pIn);
kmScalar kmVec3Dot(const kmVec3* pV1, const kmVec3* pV2);
// The zero vector has no direction and stays zero.
kmVec3* kmVec3Normalize(kmVec3* pOut, const kmVec3* pIn);
kmVec3* kmVec3Cross(kmVec3* pOut, const kmVec3* pV1, const kmVec3* pV2);
kmVec3* kmVec3Subtract(kmVec3* pOut, const kmVec3* pV1, const kmVec3* pV2);
// Transforms the point (x, y, z, 1) by pM and divides by the resulting w.
kmVec3* kmVec3TransformCoord(kmVec3* pOut, const kmVec3* pV, const kmMat4* pM);

#endif
