/*
 * Provides the small vector operations behind the rotation and view matrices. Results are worked
 * out in full before kmVec3Fill stores them, as its scalars are passed by value, so an output may
 * also be an input.
 */
#include "kazmath/vec3.h"

#include <cmath>

#include "kazmath/mat4.h"

kmVec3* kmVec3Fill(kmVec3* pOut, kmScalar x, kmScalar y, kmScalar z)
{
    pOut->x = x;
    pOut->y = y;
    pOut->z = z;
    return pOut;
}

kmScalar kmVec3Length(const kmVec3* pIn)
{
    return std::sqrt(kmVec3Dot(pIn, pIn));
}

kmScalar kmVec3Dot(const kmVec3* pV1, const kmVec3* pV2)
{
    return pV1->x * pV2->x + pV1->y * pV2->y + pV1->z * pV2->z;
}

kmVec3* kmVec3Normalize(kmVec3* pOut, const kmVec3* pIn)
{
    kmScalar length = kmVec3Length(pIn);
    // Guards the divisions below, which would otherwise give NaN for a zero vector.
    if (length == 0)
    {
        return kmVec3Fill(pOut, 0, 0, 0);
    }
    return kmVec3Fill(pOut, pIn->x / length, pIn->y / length, pIn->z / length);
}

kmVec3* kmVec3Cross(kmVec3* pOut, const kmVec3* pV1, const kmVec3* pV2)
{
    // Right-handed: (1, 0, 0) cross (0, 1, 0) is (0, 0, 1), and swapping the operands flips the
    // sign.
    return kmVec3Fill(pOut,
                      pV1->y * pV2->z - pV1->z * pV2->y,
                      pV1->z * pV2->x - pV1->x * pV2->z,
                      pV1->x * pV2->y - pV1->y * pV2->x);
}

kmVec3* kmVec3Subtract(kmVec3* pOut, const kmVec3* pV1, const kmVec3* pV2)
{
    return kmVec3Fill(pOut, pV1->x - pV2->x, pV1->y - pV2->y, pV1->z - pV2->z);
}

kmVec3* kmVec3TransformCoord(kmVec3* pOut, const kmVec3* pV, const kmMat4* pM)
{
    const kmScalar* m = pM->mat;
    kmScalar x = m[0] * pV->x + m[4] * pV->y + m[8] * pV->z + m[12];
    kmScalar y = m[1] * pV->x + m[5] * pV->y + m[9] * pV->z + m[13];
    kmScalar z = m[2] * pV->x + m[6] * pV->y + m[10] * pV->z + m[14];
    kmScalar w = m[3] * pV->x + m[7] * pV->y + m[11] * pV->z + m[15];
    // Translation, rotation and scaling leave w at 1. A perspective matrix makes it -z, so a point
    // at z = -4 has its results divided by 4.
    return kmVec3Fill(pOut, x / w, y / w, z / w);
}
