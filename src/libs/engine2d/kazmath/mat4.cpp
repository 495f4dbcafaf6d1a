/*
 * Builds and combines 4x4 matrices that act on column vectors. The builders start from the
 * identity or from zero and set the elements that differ, addressing them by row and column
 * through one helper that hides the column-by-column storage. Multiplication and inversion finish
 * reading their inputs before they write the output, which is what lets the output alias an input.
 */
#include "kazmath/mat4.h"

#include <cmath>

#include "kazmath/vec3.h"

namespace {

const int kDimension = 4;
const int kElementCount = 16;

// Row 1, column 3 is element 3 * 4 + 1 = 13, the y translation.
kmScalar& at(kmMat4* m, int row, int column)
{
    return m->mat[column * kDimension + row];
}

// Returns double so that the products and differences in kmMat4Inverse are computed at that
// precision, not in float.
double valueAt(const kmMat4* m, int row, int column)
{
    return m->mat[column * kDimension + row];
}

void setZero(kmMat4* m)
{
    for (int i = 0; i < kElementCount; ++i)
    {
        m->mat[i] = 0;
    }
}

} // namespace

kmMat4* kmMat4Identity(kmMat4* pOut)
{
    setZero(pOut);
    for (int i = 0; i < kDimension; ++i)
    {
        at(pOut, i, i) = 1;
    }
    return pOut;
}

kmMat4* kmMat4Multiply(kmMat4* pOut, const kmMat4* pM1, const kmMat4* pM2)
{
    // Writing straight to pOut would overwrite elements still to be read when it is also pM1 or
    // pM2, as it is for the matrix stacks.
    kmMat4 product;
    for (int column = 0; column < kDimension; ++column)
    {
        for (int row = 0; row < kDimension; ++row)
        {
            kmScalar sum = 0;
            for (int k = 0; k < kDimension; ++k)
            {
                // Row of pM1 times column of pM2. A translation by 5 in x times a scaling by 2
                // takes x = 1 to 2 and then to 7.
                sum += pM1->mat[k * kDimension + row] * pM2->mat[column * kDimension + k];
            }
            at(&product, row, column) = sum;
        }
    }
    *pOut = product;
    return pOut;
}

kmMat4* kmMat4Inverse(kmMat4* pOut, const kmMat4* pM)
{
    // The adjugate over the determinant, from the 2x2 minors of the top two and the
    // bottom two rows; in double so that well-conditioned matrices round-trip closely.
    auto a = [pM](int row, int column) { return valueAt(pM, row, column); };
    // s0 to s5 are the minors of rows 0 and 1 over the column pairs 01, 02, 03, 12, 13 and 23; c0
    // to c5 are the same pairs for rows 2 and 3.
    double s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
    double s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
    double s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
    double s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
    double s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
    double s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
    double c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
    double c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
    double c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
    double c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
    double c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
    double c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);

    // Each upper minor is paired with the lower minor of the other two columns, with alternating
    // signs from the expansion. For a scaling by 2, 3, 4 only s0 * c5 = 6 * 4 = 24 remains.
    double determinant = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // Only an exact zero counts as singular; a nearly singular matrix still gets an inverse, with
    // very large elements.
    if (determinant == 0)
    {
        return nullptr;
    }
    double k = 1.0 / determinant;
    // The adjugate, not yet divided. For the scaling by 2, 3, 4 its first element is 3 * 4 = 12,
    // and 12 / 24 gives the expected 0.5.
    double inverse[kDimension][kDimension] = {
        { a(1, 1) * c5 - a(1, 2) * c4 + a(1, 3) * c3,
          -a(0, 1) * c5 + a(0, 2) * c4 - a(0, 3) * c3,
          a(3, 1) * s5 - a(3, 2) * s4 + a(3, 3) * s3,
          -a(2, 1) * s5 + a(2, 2) * s4 - a(2, 3) * s3 },
        { -a(1, 0) * c5 + a(1, 2) * c2 - a(1, 3) * c1,
          a(0, 0) * c5 - a(0, 2) * c2 + a(0, 3) * c1,
          -a(3, 0) * s5 + a(3, 2) * s2 - a(3, 3) * s1,
          a(2, 0) * s5 - a(2, 2) * s2 + a(2, 3) * s1 },
        { a(1, 0) * c4 - a(1, 1) * c2 + a(1, 3) * c0,
          -a(0, 0) * c4 + a(0, 1) * c2 - a(0, 3) * c0,
          a(3, 0) * s4 - a(3, 1) * s2 + a(3, 3) * s0,
          -a(2, 0) * s4 + a(2, 1) * s2 - a(2, 3) * s0 },
        { -a(1, 0) * c3 + a(1, 1) * c1 - a(1, 2) * c0,
          a(0, 0) * c3 - a(0, 1) * c1 + a(0, 2) * c0,
          -a(3, 0) * s3 + a(3, 1) * s1 - a(3, 2) * s0,
          a(2, 0) * s3 - a(2, 1) * s1 + a(2, 2) * s0 },
    };
    for (int row = 0; row < kDimension; ++row)
    {
        for (int column = 0; column < kDimension; ++column)
        {
            at(pOut, row, column) = static_cast<kmScalar>(inverse[row][column] * k);
        }
    }
    return pOut;
}

kmMat4* kmMat4Translation(kmMat4* pOut, kmScalar x, kmScalar y, kmScalar z)
{
    kmMat4Identity(pOut);
    // Column 3 is multiplied by a point's w of 1, so these values are simply added to its
    // coordinates.
    at(pOut, 0, 3) = x;
    at(pOut, 1, 3) = y;
    at(pOut, 2, 3) = z;
    return pOut;
}

kmMat4* kmMat4Scaling(kmMat4* pOut, kmScalar x, kmScalar y, kmScalar z)
{
    kmMat4Identity(pOut);
    at(pOut, 0, 0) = x;
    at(pOut, 1, 1) = y;
    at(pOut, 2, 2) = z;
    return pOut;
}

kmMat4* kmMat4RotationAxisAngle(kmMat4* pOut, const kmVec3* axis, kmScalar radians)
{
    kmVec3 u;
    // The formula below holds only for an axis of unit length.
    kmVec3Normalize(&u, axis);
    kmScalar c = std::cos(radians);
    kmScalar s = std::sin(radians);
    kmScalar t = 1 - c;

    kmMat4Identity(pOut);
    at(pOut, 0, 0) = t * u.x * u.x + c;
    // A quarter turn about z has c = 0, s = 1 and t = 1, giving -1 here and 1 at row 1, column 0,
    // so the x axis turns onto the y axis.
    at(pOut, 0, 1) = t * u.x * u.y - s * u.z;
    at(pOut, 0, 2) = t * u.x * u.z + s * u.y;
    at(pOut, 1, 0) = t * u.x * u.y + s * u.z;
    at(pOut, 1, 1) = t * u.y * u.y + c;
    at(pOut, 1, 2) = t * u.y * u.z - s * u.x;
    at(pOut, 2, 0) = t * u.x * u.z - s * u.y;
    at(pOut, 2, 1) = t * u.y * u.z + s * u.x;
    at(pOut, 2, 2) = t * u.z * u.z + c;
    return pOut;
}

kmMat4* kmMat4OrthographicProjection(kmMat4* pOut, kmScalar left, kmScalar right,
                                     kmScalar bottom, kmScalar top,
                                     kmScalar nearVal, kmScalar farVal)
{
    kmMat4Identity(pOut);
    // Each pair of bounds must differ, as their difference is a divisor. With left 0 and right 800
    // the scale is 0.0025 and the offset -1, so x = 400 lands on 0.
    at(pOut, 0, 0) = 2 / (right - left);
    at(pOut, 1, 1) = 2 / (top - bottom);
    // Negative because the view looks down -z: a point at z = -nearVal maps to -1 and one at z =
    // -farVal to 1.
    at(pOut, 2, 2) = -2 / (farVal - nearVal);
    at(pOut, 0, 3) = -(right + left) / (right - left);
    at(pOut, 1, 3) = -(top + bottom) / (top - bottom);
    at(pOut, 2, 3) = -(farVal + nearVal) / (farVal - nearVal);
    return pOut;
}

kmMat4* kmMat4PerspectiveProjection(kmMat4* pOut, kmScalar fovY, kmScalar aspect,
                                    kmScalar zNear, kmScalar zFar)
{
    // A field of view of 90 degrees halves to 45, whose tangent is 1, so the focal factor is 1.
    kmScalar focal = 1 / std::tan(kmDegreesToRadians(fovY) / 2);
    // Zero rather than identity, since the bottom right element must be 0 for w to become -z
    // alone.
    setZero(pOut);
    at(pOut, 0, 0) = focal / aspect;
    at(pOut, 1, 1) = focal;
    // With zNear 1 and zFar 3 this is -2 and the next element -3: z = -1 gives -1 / 1 = -1, and z
    // = -3 gives 3 / 3 = 1.
    at(pOut, 2, 2) = (zFar + zNear) / (zNear - zFar);
    at(pOut, 2, 3) = 2 * zFar * zNear / (zNear - zFar);
    at(pOut, 3, 2) = -1;
    return pOut;
}

kmMat4* kmMat4LookAt(kmMat4* pOut, const kmVec3* pEye, const kmVec3* pCenter, const kmVec3* pUp)
{
    kmVec3 forward;
    kmVec3Normalize(&forward, kmVec3Subtract(&forward, pCenter, pEye));
    kmVec3 side;
    // pUp must not be parallel to the viewing direction, or the cross product is zero and no side
    // direction results.
    kmVec3Normalize(&side, kmVec3Cross(&side, &forward, pUp));
    kmVec3 up;
    // Recomputed so that the three axes are perpendicular even when pUp is tilted towards the
    // viewing direction.
    kmVec3Cross(&up, &side, &forward);

    kmMat4Identity(pOut);
    at(pOut, 0, 0) = side.x;
    at(pOut, 0, 1) = side.y;
    at(pOut, 0, 2) = side.z;
    at(pOut, 1, 0) = up.x;
    at(pOut, 1, 1) = up.y;
    at(pOut, 1, 2) = up.z;
    at(pOut, 2, 0) = -forward.x;
    at(pOut, 2, 1) = -forward.y;
    at(pOut, 2, 2) = -forward.z;
    // The last column moves the eye to the origin. For an eye at (0, 0, 10) looking at the origin,
    // forward is (0, 0, -1) and the z offset -10, so the origin ends up 10 units ahead.
    at(pOut, 0, 3) = -kmVec3Dot(&side, pEye);
    at(pOut, 1, 3) = -kmVec3Dot(&up, pEye);
    at(pOut, 2, 3) = kmVec3Dot(&forward, pEye);
    return pOut;
}
