/*
 * Checks the kmGL matrix stacks for model-view, projection and texture through their public calls.
 * The stacks and the current mode are global, so the fixture frees them before and after each test
 * and no state passes between tests. A test changes the current stack, then reads a top back
 * through topOf and compares it within a tolerance. Loading, multiplying and pushing work straight
 * after a free, while popping, translating, rotating and scaling assert until something has set
 * the stacks up.
 */
#include <gtest/gtest.h>

#include "AssertCatcher.h"
#include "kazmath/GL/matrix.h"
#include "kazmath/kazmath.h"

namespace {

const char* const kStacksNotSetUp = "kmGL: the matrix stacks are not set up";
const char* const kNullMatrix = "kmGL: the matrix must not be null";

kmMat4 identity()
{
    kmMat4 m;
    return *kmMat4Identity(&m);
}

kmMat4 translation(float x, float y, float z)
{
    kmMat4 m;
    return *kmMat4Translation(&m, x, y, z);
}

kmMat4 scaling(float s)
{
    kmMat4 m;
    return *kmMat4Scaling(&m, s, s, s);
}

kmMat4 topOf(kmGLEnum mode)
{
    kmMat4 m;
    // The filler makes a read that writes nothing show up as a mismatch instead of comparing
    // leftover memory.
    for (float& element : m.mat)
    {
        element = -99;
    }
    kmGLGetMatrix(mode, &m);
    return m;
}

void expectMatrixNear(const kmMat4& expected, const kmMat4& actual)
{
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_NEAR(expected.mat[i], actual.mat[i], 1e-5f) << "element " << i;
    }
}

class MatrixStackTest : public ::testing::Test
{
protected:
    void SetUp() override { kmGLFreeAll(); }
    void TearDown() override { kmGLFreeAll(); }
};

TEST_F(MatrixStackTest, StacksStartAsIdentityWithModelViewCurrent)
{
    for (kmGLEnum mode : { KM_GL_MODELVIEW, KM_GL_PROJECTION, KM_GL_TEXTURE })
    {
        expectMatrixNear(identity(), topOf(mode));
    }
    kmMat4 t = translation(1, 2, 3);
    // No mode was chosen, so the load has to land on the model-view stack and leave projection
    // alone.
    kmGLLoadMatrix(&t);
    expectMatrixNear(t, topOf(KM_GL_MODELVIEW));
    expectMatrixNear(identity(), topOf(KM_GL_PROJECTION));
}

TEST_F(MatrixStackTest, ModesSelectIndependentStacks)
{
    kmGLMatrixMode(KM_GL_PROJECTION);
    kmMat4 p = scaling(3);
    kmGLLoadMatrix(&p);
    kmGLMatrixMode(KM_GL_TEXTURE);
    kmGLTranslatef(0, 5, 0);
    kmGLMatrixMode(KM_GL_MODELVIEW);
    kmGLTranslatef(4, 0, 0);

    expectMatrixNear(p, topOf(KM_GL_PROJECTION));
    expectMatrixNear(translation(0, 5, 0), topOf(KM_GL_TEXTURE));
    expectMatrixNear(translation(4, 0, 0), topOf(KM_GL_MODELVIEW));
}

TEST_F(MatrixStackTest, PushCopiesTheTopAndPopRestoresIt)
{
    kmMat4 base = translation(1, 1, 0);
    kmGLLoadMatrix(&base);
    kmGLPushMatrix();
    expectMatrixNear(base, topOf(KM_GL_MODELVIEW));
    kmGLScalef(2, 2, 2);
    // The second push saves base times scale, so the identity loaded next overwrites only the
    // copy; the two pops then uncover first the scaled matrix and then base.
    kmGLPushMatrix();
    kmGLLoadIdentity();
    expectMatrixNear(identity(), topOf(KM_GL_MODELVIEW));
    kmGLPopMatrix();
    kmMat4 scaled;
    kmMat4 scale = scaling(2);
    expectMatrixNear(*kmMat4Multiply(&scaled, &base, &scale), topOf(KM_GL_MODELVIEW));
    kmGLPopMatrix();
    expectMatrixNear(base, topOf(KM_GL_MODELVIEW));
}

TEST_F(MatrixStackTest, StacksGrowAsNeeded)
{
    const int depth = 1000;
    for (int i = 0; i < depth; ++i)
    {
        kmGLPushMatrix();
        kmGLTranslatef(1, 0, 0);
    }
    // Each level adds 1 to the translation it copied, so after 1000 levels x is 1000, and the same
    // number of pops leads back to the identity.
    expectMatrixNear(translation(depth, 0, 0), topOf(KM_GL_MODELVIEW));
    for (int i = 0; i < depth; ++i)
    {
        kmGLPopMatrix();
    }
    expectMatrixNear(identity(), topOf(KM_GL_MODELVIEW));
}

TEST_F(MatrixStackTest, MultiplyAppendsOnTheRight)
{
    kmMat4 t = translation(10, 0, 0);
    kmMat4 s = scaling(2);
    kmGLMultMatrix(&t);
    kmGLMultMatrix(&s);
    kmMat4 expected;
    expectMatrixNear(*kmMat4Multiply(&expected, &t, &s), topOf(KM_GL_MODELVIEW));
    kmVec3 point;
    kmVec3Fill(&point, 1, 1, 0);
    kmMat4 top = topOf(KM_GL_MODELVIEW);
    kmVec3TransformCoord(&point, &point, &top);
    // With t on the left the point is scaled first: (1, 1) becomes (2, 2) and then moves to (12,
    // 2). The other order would give (22, 2).
    EXPECT_FLOAT_EQ(12, point.x);
    EXPECT_FLOAT_EQ(2, point.y);
}

TEST_F(MatrixStackTest, RotateTakesDegreesAboutTheAxis)
{
    // Rotating does not set up the stacks, so something else must do it first.
    kmGLLoadIdentity();
    kmGLRotatef(90, 0, 0, 1);
    kmVec3 point;
    kmVec3Fill(&point, 1, 0, 0);
    kmMat4 top = topOf(KM_GL_MODELVIEW);
    kmVec3TransformCoord(&point, &point, &top);
    EXPECT_NEAR(0, point.x, 1e-6f);
    EXPECT_NEAR(1, point.y, 1e-6f);
}

TEST_F(MatrixStackTest, GetMatrixWithAnotherModeLeavesTheOutputUnchanged)
{
    kmMat4 out = translation(7, 8, 9);
    kmGLGetMatrix(0x1703, &out);
    expectMatrixNear(translation(7, 8, 9), out);
}

TEST_F(MatrixStackTest, FreeAllForgetsEverythingAndSetUpComesBack)
{
    kmGLMatrixMode(KM_GL_PROJECTION);
    kmGLPushMatrix();
    kmGLTranslatef(3, 3, 3);
    // Freed while projection is current, so the multiply below also shows that the mode falls back
    // to model-view.
    kmGLFreeAll();

    kmMat4 s = scaling(5);
    kmGLMultMatrix(&s);
    expectMatrixNear(s, topOf(KM_GL_MODELVIEW));
    expectMatrixNear(identity(), topOf(KM_GL_PROJECTION));
}

TEST_F(MatrixStackTest, OperationsThatNeedStacksAssertAfterFreeAll)
{
    EXPECT_ENGINE_ASSERT(kmGLPopMatrix(), kStacksNotSetUp);
    EXPECT_ENGINE_ASSERT(kmGLTranslatef(1, 0, 0), kStacksNotSetUp);
    EXPECT_ENGINE_ASSERT(kmGLRotatef(90, 0, 0, 1), kStacksNotSetUp);
    EXPECT_ENGINE_ASSERT(kmGLScalef(2, 2, 2), kStacksNotSetUp);
}

TEST_F(MatrixStackTest, MisuseAsserts)
{
    // Sets up the stacks; otherwise the pop would report them as missing instead of reaching the
    // check on the last matrix.
    kmGLLoadIdentity();
    EXPECT_ENGINE_ASSERT(kmGLPopMatrix(), "kmGLPopMatrix: a stack keeps at least one matrix");
    expectMatrixNear(identity(), topOf(KM_GL_MODELVIEW));
    EXPECT_ENGINE_ASSERT(kmGLMatrixMode(42), "kmGLMatrixMode: invalid matrix mode");
    EXPECT_ENGINE_ASSERT(kmGLLoadMatrix(nullptr), kNullMatrix);
    EXPECT_ENGINE_ASSERT(kmGLMultMatrix(nullptr), kNullMatrix);
    EXPECT_ENGINE_ASSERT(kmGLGetMatrix(KM_GL_MODELVIEW, nullptr), kNullMatrix);
}

} // namespace
