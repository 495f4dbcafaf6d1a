/*
 * Checks the kazmath matrix and vector functions against values worked out by hand. Matrices are
 * sixteen floats stored column by column, and points are column vectors, so in a product the right
 * factor acts first. The helpers wrap the library's out-parameter style into functions that return
 * values, which lets a test compare a whole matrix with matrixOf() or push a point through it with
 * transformed(). Several tests also pass one object as both input and output, or inputs that are
 * not normalised, because the functions must accept both.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "kazmath/kazmath.h"

namespace {

const float kTolerance = 1e-5f;

// Takes the elements in storage order, so each group of four is a column and a translation sits in
// elements 12 to 14.
kmMat4 matrixOf(const float (&elements)[16])
{
    kmMat4 m;
    for (int i = 0; i < 16; ++i)
    {
        m.mat[i] = elements[i];
    }
    return m;
}

// A tolerance of 0 demands exact equality, which suits results made of small whole numbers.
void expectMatrixNear(const kmMat4& expected, const kmMat4& actual, float tolerance = kTolerance)
{
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_NEAR(expected.mat[i], actual.mat[i], tolerance) << "element " << i;
    }
}

kmMat4 identity()
{
    kmMat4 m;
    // The library call returns its output pointer; dereferencing it copies the matrix before the
    // local goes away.
    return *kmMat4Identity(&m);
}

kmVec3 vec3(float x, float y, float z)
{
    kmVec3 v;
    return *kmVec3Fill(&v, x, y, z);
}

void expectVec3Near(const kmVec3& expected, const kmVec3& actual, float tolerance = kTolerance)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

// Treats v as a point with w = 1 and divides the result by the transformed w.
kmVec3 transformed(const kmMat4& m, const kmVec3& v)
{
    kmVec3 out;
    return *kmVec3TransformCoord(&out, &v, &m);
}

TEST(Mat4Test, IdentityIsColumnMajorDiagonal)
{
    // Filled with nines so that an element the call failed to write would show.
    kmMat4 m = matrixOf({ 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9 });
    kmMat4Identity(&m);
    expectMatrixNear(matrixOf({ 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 }), m, 0);
}

TEST(Mat4Test, MultiplyAppliesTheRightFactorFirst)
{
    kmMat4 translate;
    kmMat4Translation(&translate, 10, 0, 0);
    kmMat4 scale;
    kmMat4Scaling(&scale, 2, 2, 2);
    kmMat4 product;
    kmMat4Multiply(&product, &translate, &scale);
    // Scaling first gives 1 * 2 + 10 = 12 for x. In the other order below it is (1 + 10) * 2 = 22.
    expectVec3Near(vec3(12, 2, 2), transformed(product, vec3(1, 1, 1)));
    kmMat4Multiply(&product, &scale, &translate);
    expectVec3Near(vec3(22, 2, 2), transformed(product, vec3(1, 1, 1)));
}

TEST(Mat4Test, MultiplyMatchesHandComputedProductAndAllowsAliasing)
{
    kmMat4 a = matrixOf({ 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 });
    kmMat4 b = matrixOf({ 1, 0, 2, 0, 0, 1, 0, 3, 0, 0, 1, 0, 4, 0, 0, 1 });
    // Column j of a x b is a times column j of b.
    const kmMat4 expected = matrixOf({ 19, 22, 25, 28, 44, 48, 52, 56, 9, 10, 11, 12, 17, 22, 27, 32 });
    // The first column of b is (1, 0, 2, 0), so the first element is 1 * 1 + 9 * 2 = 19.
    kmMat4 product;
    kmMat4Multiply(&product, &a, &b);
    expectMatrixNear(expected, product, 0);
    // The output is also the left factor, so storing results straight into it would spoil elements
    // that are still needed.
    kmMat4Multiply(&a, &a, &b);
    expectMatrixNear(expected, a, 0);
}

TEST(Mat4Test, InverseRoundTripAndSingularMatrix)
{
    kmVec3 axis = vec3(1, 2, 3);
    kmMat4 rotate;
    kmMat4RotationAxisAngle(&rotate, &axis, 0.8f);
    kmMat4 translate;
    kmMat4Translation(&translate, 5, -7, 11);
    kmMat4 perspective;
    kmMat4PerspectiveProjection(&perspective, 60, 1.5f, 0.1f, 100);
    kmMat4 m;
    kmMat4Multiply(&m, &translate, &rotate);
    // Here the right factor is the output. The finished matrix rotates, then translates, then
    // projects.
    kmMat4Multiply(&m, &perspective, &m);

    kmMat4 inverse;
    ASSERT_EQ(&inverse, kmMat4Inverse(&inverse, &m));
    kmMat4 product;
    // The tolerance is looser because rounding errors build up over the products and the
    // inversion.
    expectMatrixNear(identity(), *kmMat4Multiply(&product, &m, &inverse), 1e-4f);
    expectMatrixNear(identity(), *kmMat4Multiply(&product, &inverse, &m), 1e-4f);

    kmMat4 scale;
    kmMat4Scaling(&scale, 2, 4, 0.5f);
    kmMat4Inverse(&inverse, &scale);
    expectMatrixNear(matrixOf({ 0.5f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1 }), inverse);

    kmMat4 singular;
    // Zero scale in y makes the determinant 0. The call must return null and leave its output
    // alone.
    kmMat4Scaling(&singular, 1, 0, 1);
    kmMat4 untouched = identity();
    EXPECT_EQ(nullptr, kmMat4Inverse(&untouched, &singular));
    expectMatrixNear(identity(), untouched, 0);
}

TEST(Mat4Test, OrthographicProjectionOfTheDirector)
{
    kmMat4 m;
    // Near and far are symmetric about 0, so z has no offset and its scale is -2 / 2048. A z of
    // 1024 lands on the near side, at -1.
    kmMat4OrthographicProjection(&m, 0, 480, 0, 320, -1024, 1024);
    expectMatrixNear(matrixOf({ 2.f / 480, 0, 0, 0,
                                0, 2.f / 320, 0, 0,
                                0, 0, -1.f / 1024, 0,
                                -1, -1, 0, 1 }), m);
    expectVec3Near(vec3(1, 1, 0), transformed(m, vec3(480, 320, 0)));
    expectVec3Near(vec3(-1, -1, -1), transformed(m, vec3(0, 0, 1024)));
}

TEST(Mat4Test, OrthographicProjectionOffCentre)
{
    kmMat4 m;
    kmMat4OrthographicProjection(&m, -2, 6, 1, 5, 1, 3);
    // The scales are 2 / 8, 2 / 4 and -2 / 2. The offsets are minus the sum of the bounds over
    // their difference: -4 / 8, -6 / 4 and -4 / 2.
    expectMatrixNear(matrixOf({ 0.25f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, -1, 0, -0.5f, -1.5f, -2, 1 }), m);
}

TEST(Mat4Test, PerspectiveProjection)
{
    kmMat4 m;
    kmMat4PerspectiveProjection(&m, 60, 1.5f, 0.1f, 200);
    const float focal = 1.7320508f;   // 1 / tan(30 degrees)
    // The -1 in element 11 makes w equal to -z. The depth terms are -(far + near) / (far - near)
    // and -2 * far * near / (far - near), which send the near plane to -1 and the far plane to 1.
    expectMatrixNear(matrixOf({ focal / 1.5f, 0, 0, 0,
                                0, focal, 0, 0,
                                0, 0, -200.1f / 199.9f, -1,
                                0, 0, -40.f / 199.9f, 0 }), m);
    expectVec3Near(vec3(0, 0, -1), transformed(m, vec3(0, 0, -0.1f)), 1e-4f);
    expectVec3Near(vec3(0, 0, 1), transformed(m, vec3(0, 0, -200)), 1e-4f);
}

TEST(Mat4Test, LookAtDownTheZAxisIsATranslation)
{
    kmVec3 eye = vec3(240, 160, 277.1f);
    kmVec3 centre = vec3(240, 160, 0);
    kmVec3 up = vec3(0, 1, 0);
    kmMat4 m;
    kmMat4LookAt(&m, &eye, &centre, &up);
    expectMatrixNear(matrixOf({ 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -240, -160, -277.1f, 1 }), m);
}

TEST(Mat4Test, LookAtAlongXRotatesTheView)
{
    kmVec3 eye = vec3(0, 0, 0);
    kmVec3 centre = vec3(3, 0, 0);
    // Neither this vector nor the view direction has length 1, yet the expected rows do, so the
    // function has to normalise.
    kmVec3 up = vec3(0, 2, 0);
    kmMat4 m;
    kmMat4LookAt(&m, &eye, &centre, &up);
    // Rows: side (0, 0, 1), up (0, 1, 0), back (-1, 0, 0).
    expectMatrixNear(matrixOf({ 0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1 }), m);
    expectVec3Near(vec3(0, 0, -5), transformed(m, vec3(5, 0, 0)));
    expectVec3Near(vec3(1, 0, 0), transformed(m, vec3(0, 0, 1)));
}

TEST(Mat4Test, RotationAboutAnAxisIsCounterClockwise)
{
    const float halfPi = 1.5707963f;
    // The length of 5 must not affect the rotation.
    kmVec3 zAxis = vec3(0, 0, 5);
    kmMat4 m;
    kmMat4RotationAxisAngle(&m, &zAxis, halfPi);
    expectVec3Near(vec3(0, 1, 0), transformed(m, vec3(1, 0, 0)));
    kmVec3 xAxis = vec3(1, 0, 0);
    kmMat4RotationAxisAngle(&m, &xAxis, halfPi);
    expectVec3Near(vec3(0, 0, 1), transformed(m, vec3(0, 1, 0)));
}

TEST(Vec3Test, TransformCoordDividesByW)
{
    kmMat4 m = identity();
    m.mat[12] = 1;
    m.mat[13] = 2;
    m.mat[14] = 3;
    m.mat[15] = 2;
    // Element 3 feeds x into w. For (4, 4, 4) that makes w = 6 and x = (4 + 1) / 6.
    m.mat[3] = 1;
    // w = x + 2.
    expectVec3Near(vec3(5.f / 6, 6.f / 6, 7.f / 6), transformed(m, vec3(4, 4, 4)));
    kmVec3 v = vec3(1, 1, 1);
    // Input and output are the same vector, so y, z and w must still be computed from the old x.
    // Here w is 3.
    kmVec3TransformCoord(&v, &v, &m);
    expectVec3Near(vec3(2.f / 3, 1, 4.f / 3), v);
}

TEST(Vec3Test, NormalizeCrossDotAndZeroVector)
{
    kmVec3 v = vec3(3, 0, 4);
    kmVec3 unit;
    kmVec3Normalize(&unit, &v);
    expectVec3Near(vec3(0.6f, 0, 0.8f), unit);
    EXPECT_FLOAT_EQ(5, kmVec3Length(&v));
    kmVec3 zero = vec3(0, 0, 0);
    // A zero vector stays zero; dividing by its length would give NaN.
    expectVec3Near(zero, *kmVec3Normalize(&unit, &zero), 0);
    kmVec3 x = vec3(1, 0, 0);
    kmVec3 y = vec3(0, 1, 0);
    kmVec3 cross;
    expectVec3Near(vec3(0, 0, 1), *kmVec3Cross(&cross, &x, &y), 0);
    EXPECT_EQ(0.f, kmVec3Dot(&x, &y));
    kmVec3 difference;
    expectVec3Near(vec3(2, 0, 4), *kmVec3Subtract(&difference, &v, &x), 0);
}

} // namespace
