/*
 * Feeds a CCMotionStreak by hand and checks its points, vertices, colours and drawn pixels. A test
 * moves the head and then updates the streak. The update ages the existing points, drops those
 * whose time is up and adds a point if the head went far enough, and the tests then read the
 * arrays or draw the ribbon. Without a position the update does nothing, so the move has to come
 * first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AssertCatcher.h"
#include "SpriteTestKit.h"
#include "misc_nodes/CCMotionStreak.h"
#include "textures/CCTexture2D.h"

using namespace engine2d;

namespace {

const ccColor3B kWhite3 = {255, 255, 255};
const testkit::RGBA kWhite = {255, 255, 255, 255};
const testkit::RGBA kBlack = {0, 0, 0, 255};

class MotionStreakTest : public spritekit::GLTest
{
protected:
    CCMotionStreak* streak(float fade, float minSeg, float stroke)
    {
        return CCMotionStreak::create(fade, minSeg, stroke, kWhite3, spritekit::createWhiteTexture());
    }

    // Moves the head and runs one frame of the streak.
    void frame(CCMotionStreak* s, float x, float y, float dt)
    {
        s->setPosition(CCPoint(x, y));
        s->update(dt);
    }

    // A point owns two vertices of four colour bytes, so its colours start at point * 8 and the
    // first alpha is 3 bytes on: byte 11 for point 1.
    GLubyte alphaOf(CCMotionStreak* s, unsigned int point) { return s->getColorPointer()[point * 8 + 3]; }
};

TEST_F(MotionStreakTest, CapacityAndMinimumSegmentComeFromFadeAndStroke)
{
    CCMotionStreak* s = streak(0.5f, -1, 10);
    // The -1 asks for a default segment: here 2 points, a fifth of the stroke, stored squared as
    // 4. The 32 points below equal half a second at 60 frames a second plus 2.
    EXPECT_FLOAT_EQ(4.0f, s->getMinSegmentSquared());
    EXPECT_EQ(32u, s->getMaxPoints());
    EXPECT_TRUE(s->getPosition().equals(CCPointZero));
    EXPECT_TRUE(s->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(static_cast<GLenum>(GL_SRC_ALPHA), s->getBlendFunc().src);
}

TEST_F(MotionStreakTest, DormantUntilTheFirstPosition)
{
    CCMotionStreak* s = streak(0.5f, -1, 10);
    s->update(0.1f);
    EXPECT_EQ(0u, s->getPointCount());
    spritekit::drawFrame(s);
    EXPECT_EQ(kBlack, spritekit::pointColour(gl, 4, 4));
}

TEST_F(MotionStreakTest, PointsAppendOnceTheHeadMovesFarEnough)
{
    CCMotionStreak* s = streak(0.5f, -1, 10);
    frame(s, 100, 100, 0.01f);
    EXPECT_EQ(1u, s->getPointCount());
    // The head is kept apart from the node's own position, which stays at zero.
    EXPECT_TRUE(s->getPosition().equals(CCPointZero));
    // One point away gives a squared distance of 1, below the minimum of 4. The next move gives
    // 100.
    frame(s, 101, 100, 0.01f);
    EXPECT_EQ(1u, s->getPointCount());
    frame(s, 110, 100, 0.01f);
    ASSERT_EQ(2u, s->getPointCount());
    // The pairs lie half the stroke either side of the horizontal line.
    for (unsigned int v = 0; v < 4; ++v)
    {
        EXPECT_NEAR(5.0f, std::fabs(s->getVertices()[v].y - 100.0f), 1e-3f) << "vertex " << v;
    }
    // Vertices 2 and 3 belong to the second of two points, so v is 1 / 2. The second vertex of a
    // pair has u = 1.
    EXPECT_FLOAT_EQ(0.5f, s->getTexCoords()[2].v);
    EXPECT_FLOAT_EQ(1.0f, s->getTexCoords()[3].u);
}

// A new point starts at full alpha and loses a quarter per frame: 255 * 0.75 = 191.25 is cut to
// 191. After four more frames its time is up, and the point at x = 20 becomes the first.
TEST_F(MotionStreakTest, PointsFadeOverTheFadeTimeAndThenLeave)
{
    CCMotionStreak* s = streak(1.0f, 1, 2);
    frame(s, 0, 0, 0.25f);
    const GLubyte expected[] = {255, 191, 127, 63};
    for (unsigned int age = 0; age < 4; ++age)
    {
        SCOPED_TRACE(age);
        ASSERT_FLOAT_EQ(0.0f, s->getPoints()[0].x);
        EXPECT_EQ(expected[age], alphaOf(s, 0));
        frame(s, 20.0f * (age + 1), 0, 0.25f);
    }
    EXPECT_FLOAT_EQ(20.0f, s->getPoints()[0].x);
}

TEST_F(MotionStreakTest, TintKeepsEachVertexAlpha)
{
    CCMotionStreak* s = streak(1.0f, 1, 2);
    frame(s, 0, 0, 0.25f);
    frame(s, 20, 0, 0.25f);
    s->tintWithColor(ccc3(10, 20, 30));
    EXPECT_EQ(10, s->getColorPointer()[0]);
    // Byte 10 is the blue of vertex 2, the first vertex of the second point.
    EXPECT_EQ(30, s->getColorPointer()[10]);
    EXPECT_EQ(191, alphaOf(s, 0));
    EXPECT_EQ(255, alphaOf(s, 1));
}

TEST_F(MotionStreakTest, RibbonDrawsAlongThePathAndResetClearsIt)
{
    CCMotionStreak* s = streak(1.0f, 1, 2);
    // A time step of 0 adds points without ageing them, so the ribbon is drawn at full alpha. With
    // a stroke of 2 it covers y 3 to 5.
    frame(s, 1, 4, 0);
    frame(s, 7, 4, 0);
    spritekit::drawFrame(s);
    EXPECT_EQ(kWhite, spritekit::pointColour(gl, 4, 4));
    EXPECT_EQ(kBlack, spritekit::pointColour(gl, 4, 7));

    s->reset();
    spritekit::drawFrame(s);
    EXPECT_EQ(kBlack, spritekit::pointColour(gl, 4, 4));
    // After a reset the streak starts again from a single point and is not joined to the old path.
    frame(s, 1, 2, 0.01f);
    EXPECT_EQ(1u, s->getPointCount());
    spritekit::drawFrame(s);
    EXPECT_EQ(kBlack, spritekit::pointColour(gl, 4, 4));
}

TEST_F(MotionStreakTest, RefusedArgumentsAndOpacity)
{
    EXPECT_ENGINE_ASSERT(streak(0.0f, -1, 10), "fade time must be greater than 0");
    // The cast picks the overload that takes a file name, as a bare nullptr would fit the texture
    // one too.
    EXPECT_ENGINE_ASSERT(CCMotionStreak::create(0.5f, -1, 10, kWhite3, static_cast<const char*>(nullptr)),
                         "Invalid filename");
    CCMotionStreak* s = streak(0.5f, -1, 10);
    EXPECT_ENGINE_ASSERT(s->setOpacity(10), "Set opacity no supported");
    EXPECT_ENGINE_ASSERT(s->getOpacity(), "Opacity no supported");
    // Unlike the opacity calls, this one is accepted and has no effect.
    s->setOpacityModifyRGB(true);
    EXPECT_FALSE(s->isOpacityModifyRGB());
}

} // namespace
