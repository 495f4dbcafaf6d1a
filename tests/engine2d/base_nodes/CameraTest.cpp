/*
 * Checks the view matrix a camera contributes and when it is rebuilt. located() applies the camera
 * to a fresh identity on the modelview stack and reads the result back, so a test sees the
 * camera's matrix alone. Moving the camera marks it dirty, and locating it clears the mark.
 */
#include <gtest/gtest.h>

#include "CCCamera.h"
#include "EngineReset.h"
#include "kazmath/GL/matrix.h"

using namespace engine2d;

namespace {

class CameraTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Selected first because kmGLLoadIdentity acts on the current stack, and located() relies
        // on the same mode.
        kmGLMatrixMode(KM_GL_MODELVIEW);
        kmGLLoadIdentity();
        camera = new CCCamera();
    }
    void TearDown() override
    {
        camera->release();
        testkit::purgeEngine();
    }

    kmMat4 located()
    {
        kmGLLoadIdentity();
        camera->locate();
        kmMat4 m;
        kmGLGetMatrix(KM_GL_MODELVIEW, &m);
        return m;
    }

    CCCamera* camera = nullptr;
};

bool isIdentity(const kmMat4& m)
{
    for (int i = 0; i < 16; ++i)
    {
        // The diagonal of a flat 4 x 4 matrix sits at 0, 5, 10 and 15, the multiples of 5.
        const float expected = (i % 5 == 0) ? 1.0f : 0.0f;
        if (m.mat[i] != expected)
        {
            return false;
        }
    }
    return true;
}

TEST_F(CameraTest, NewCameraChangesNothing)
{
    EXPECT_FALSE(camera->isDirty());
    float x, y, z;
    camera->getEyeXYZ(&x, &y, &z);
    EXPECT_FLOAT_EQ(CCCamera::getZEye(), z);
    EXPECT_TRUE(isIdentity(located()));
    EXPECT_STREQ("<CCCamera | center = (0.00,0.00,0.00)>", camera->description());
}

TEST_F(CameraTest, MovedCameraRebuildsOnceThenReusesItsMatrix)
{
    camera->setEyeXYZ(0, 0, 10);
    EXPECT_TRUE(camera->isDirty());
    const kmMat4 first = located();
    EXPECT_FALSE(camera->isDirty());
    // Looking down -z from z = 10: a translation by -10 along z.
    EXPECT_FLOAT_EQ(-10.0f, first.mat[14]);
    const kmMat4 second = located();
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ(first.mat[i], second.mat[i]);
    }
}

TEST_F(CameraTest, RestoreBringsBackTheIdentityWithoutMarkingDirty)
{
    camera->setCenterXYZ(1, 2, 3);
    camera->setUpXYZ(1, 0, 0);
    // Clears the dirty mark the setters left, so the check below sees what restore() itself does
    // to it.
    located();
    camera->restore();
    EXPECT_FALSE(camera->isDirty());
    EXPECT_TRUE(isIdentity(located()));
    float x, y, z;
    camera->getUpXYZ(&x, &y, &z);
    EXPECT_EQ(1.0f, y);
}

} // namespace
