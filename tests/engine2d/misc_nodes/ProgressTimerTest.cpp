/*
 * Wraps an 8 x 8 white sprite in a CCProgressTimer and checks the vertices it builds and the
 * pixels it draws over black. Tests choose the type, midpoint, change rate and direction first and
 * set the percentage last, because that call builds the vertices from those settings. Changing the
 * type or direction afterwards throws the vertices away, and nothing is drawn until a percentage
 * is set again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SpriteTestKit.h"
#include "misc_nodes/CCProgressTimer.h"
#include "sprite_nodes/CCSprite.h"
#include "textures/CCTexture2D.h"

using namespace engine2d;

namespace {

const testkit::RGBA kWhite = {255, 255, 255, 255};
const testkit::RGBA kBlack = {0, 0, 0, 255};

// An opaque white sprite of 8 x 8 points whose quad spans (0, 0) to (8, 8).
CCSprite* whiteSprite()
{
    std::vector<unsigned char> texels(8 * 8 * 4, 255);
    CCTexture2D* texture = new CCTexture2D();
    texture->initWithData(texels.data(), kCCTexture2DPixelFormat_RGBA8888, 8, 8, CCSize(8, 8));
    texture->autorelease();
    return CCSprite::createWithTexture(texture);
}

// A timer over the whole surface.
CCProgressTimer* timerOnSurface(CCProgressTimerType type)
{
    CCProgressTimer* timer = CCProgressTimer::create(whiteSprite());
    timer->setType(type);
    // Centres the 8 x 8 sprite, so its lower left corner falls on the origin and positions in the
    // timer equal points on the surface.
    timer->setPosition(CCPoint(4, 4));
    return timer;
}

// Compares the vertices in order, in the timer's own space. The ASSERT leaves this helper on a
// wrong count, so the loop cannot read past the timer's vertices, but the calling test goes on to
// its next case.
void expectPositions(CCProgressTimer* timer, const std::vector<CCPoint>& expected)
{
    ASSERT_EQ(static_cast<int>(expected.size()), timer->getVertexCount());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_NEAR(expected[i].x, timer->getVertexData()[i].vertices.x, 1e-4f) << "vertex " << i;
        EXPECT_NEAR(expected[i].y, timer->getVertexData()[i].vertices.y, 1e-4f) << "vertex " << i;
    }
}

class ProgressTimerTest : public spritekit::GLTest {};

TEST_F(ProgressTimerTest, NewTimerIsARadialSweepWithNothingToDraw)
{
    CCProgressTimer* timer = timerOnSurface(kCCProgressTimerTypeRadial);
    EXPECT_EQ(kCCProgressTimerTypeRadial, timer->getType());
    EXPECT_TRUE(timer->getMidpoint().equals(CCPoint(0.5f, 0.5f)));
    EXPECT_TRUE(timer->getBarChangeRate().equals(CCPoint(1, 1)));
    EXPECT_TRUE(timer->getContentSize().equals(CCSize(8, 8)));
    // At zero there is no vertex array at all, so drawing has to cope with a null pointer and
    // leave the surface black.
    timer->setPercentage(0);
    EXPECT_EQ(nullptr, timer->getVertexData());
    spritekit::drawFrame(timer);
    EXPECT_EQ(kBlack, spritekit::pointColour(gl, 4, 4));
}

TEST_F(ProgressTimerTest, PercentageIsClampedToTheRange)
{
    CCProgressTimer* timer = timerOnSurface(kCCProgressTimerTypeRadial);
    // Values beyond either end are pulled to the nearest limit: 150 becomes 100 and -5 becomes 0.
    timer->setPercentage(150);
    EXPECT_FLOAT_EQ(100, timer->getPercentage());
    timer->setPercentage(-5);
    EXPECT_FLOAT_EQ(0, timer->getPercentage());
}

struct VertexCase
{
    const char* name;
    CCProgressTimerType type;
    // A fraction of the sprite's size from its lower left corner: (0, 0) is that corner and (0.5,
    // 0.5) the middle.
    CCPoint midpoint;
    // How far a bar changes along each axis. With (1, 0) the width follows the percentage and the
    // height stays full.
    CCPoint rate;
    bool reverse;
    float percentage;
    std::vector<CCPoint> positions;
};

TEST_F(ProgressTimerTest, VerticesFollowTypeMidpointAndPercentage)
{
    // A radial list is a fan: the centre, the top middle, the corners passed and the point where
    // the sweep ends. A quarter turn ends at (8, 4), and a full one returns to (4, 8). A bar is a
    // strip of top and bottom pairs from left to right, so 50 % from the left ends at x = 4. A
    // reversed bar has two strips at the outer edges, and at 100 % both have shrunk to zero width.
    const VertexCase cases[] = {
        {"radial 25", kCCProgressTimerTypeRadial, CCPoint(0.5f, 0.5f), CCPoint(1, 1), false, 25,
         {CCPoint(4, 4), CCPoint(4, 8), CCPoint(8, 8), CCPoint(8, 4)}},
        {"radial 25 counter-clockwise", kCCProgressTimerTypeRadial, CCPoint(0.5f, 0.5f), CCPoint(1, 1), true, 25,
         {CCPoint(4, 4), CCPoint(4, 8), CCPoint(0, 8), CCPoint(0, 4)}},
        {"radial 100", kCCProgressTimerTypeRadial, CCPoint(0.5f, 0.5f), CCPoint(1, 1), false, 100,
         {CCPoint(4, 4), CCPoint(4, 8), CCPoint(8, 8), CCPoint(8, 0), CCPoint(0, 0), CCPoint(0, 8), CCPoint(4, 8)}},
        {"bar from the left at 50", kCCProgressTimerTypeBar, CCPoint(0, 0), CCPoint(1, 0), false, 50,
         {CCPoint(0, 8), CCPoint(0, 0), CCPoint(4, 8), CCPoint(4, 0)}},
        {"bar from the middle at 100", kCCProgressTimerTypeBar, CCPoint(0.5f, 0.5f), CCPoint(1, 1), false, 100,
         {CCPoint(0, 8), CCPoint(0, 0), CCPoint(8, 8), CCPoint(8, 0)}},
        {"bar sliding in from the right edge", kCCProgressTimerTypeBar, CCPoint(1, 0.5f), CCPoint(1, 0), false, 50,
         {CCPoint(4, 8), CCPoint(4, 0), CCPoint(8, 8), CCPoint(8, 0)}},
        {"reversed bar at 100", kCCProgressTimerTypeBar, CCPoint(0.5f, 0.5f), CCPoint(1, 1), true, 100,
         {CCPoint(0, 8), CCPoint(0, 0), CCPoint(0, 8), CCPoint(0, 0), CCPoint(8, 8), CCPoint(8, 0), CCPoint(8, 8),
          CCPoint(8, 0)}},
    };
    for (const VertexCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CCProgressTimer* timer = timerOnSurface(c.type);
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setReverseProgress(c.reverse);
        // Comes after the other settings so that the vertices are built with all of them in place.
        timer->setPercentage(c.percentage);
        expectPositions(timer, c.positions);
    }
}

// Texture v runs downwards, so the top right corner, vertex 2 of the quarter sweep, has v = 0. The
// colour set on the sprite must reach the timer's vertices.
TEST_F(ProgressTimerTest, RadialVerticesCarryTextureCoordinatesAndTheSpriteColour)
{
    CCSprite* sprite = whiteSprite();
    sprite->setColor(ccc3(10, 20, 30));
    CCProgressTimer* timer = CCProgressTimer::create(sprite);
    timer->setPercentage(25);
    const ccV2F_C4B_T2F& centre = timer->getVertexData()[0];
    EXPECT_NEAR(0.5f, centre.texCoords.u, 1e-5f);
    EXPECT_NEAR(0.5f, centre.texCoords.v, 1e-5f);
    const ccV2F_C4B_T2F& topRight = timer->getVertexData()[2];
    EXPECT_NEAR(1.0f, topRight.texCoords.u, 1e-5f);
    EXPECT_NEAR(0.0f, topRight.texCoords.v, 1e-5f);
    EXPECT_EQ(10, topRight.colors.r);
    EXPECT_EQ(30, topRight.colors.b);
    // Reaches the vertices already built, without another setPercentage() call.
    timer->setOpacity(128);
    EXPECT_EQ(128, timer->getVertexData()[3].colors.a);
}

TEST_F(ProgressTimerTest, ChangingTypeOrDirectionDiscardsTheVertices)
{
    // Begins with a forward bar, whose single strip needs two pairs of vertices.
    CCProgressTimer* timer = timerOnSurface(kCCProgressTimerTypeBar);
    timer->setPercentage(50);
    ASSERT_EQ(4, timer->getVertexCount());
    // A reversed bar needs eight vertices; the four of the forward bar must not be reused.
    timer->setReverseDirection(true);
    EXPECT_EQ(nullptr, timer->getVertexData());
    // Setting a percentage builds the list anew, now with four vertices for each of the two
    // strips.
    timer->setPercentage(60);
    EXPECT_EQ(8, timer->getVertexCount());

    // The bar's strip would make no sense as a fan, so a change of type drops it, and the draw
    // below shows nothing until the next setPercentage().
    timer->setType(kCCProgressTimerTypeRadial);
    EXPECT_EQ(nullptr, timer->getVertexData());
    spritekit::drawFrame(timer);
    EXPECT_EQ(kBlack, spritekit::pointColour(gl, 6, 6));
}

struct PixelCase
{
    float percentage;
    // Colours at the centres of the top-left, top-right, bottom-right and bottom-left quarters.
    testkit::RGBA topLeft;
    testkit::RGBA topRight;
    testkit::RGBA bottomRight;
    testkit::RGBA bottomLeft;
};

// The sweep starts at the top middle and runs clockwise, so each further 25 % uncovers one
// quarter: top right, bottom right, then bottom left.
TEST_F(ProgressTimerTest, RadialSweepRevealsClockwiseQuarters)
{
    const PixelCase cases[] = {
        {25, kBlack, kWhite, kBlack, kBlack},
        {50, kBlack, kWhite, kWhite, kBlack},
        {75, kBlack, kWhite, kWhite, kWhite},
    };
    for (const PixelCase& c : cases)
    {
        SCOPED_TRACE(c.percentage);
        CCProgressTimer* timer = timerOnSurface(kCCProgressTimerTypeRadial);
        timer->setPercentage(c.percentage);
        spritekit::drawFrame(timer);
        // The samples lie at least a point away from the lines through the middle at 4, where two
        // quarters meet, so an edge pixel cannot decide the result.
        EXPECT_EQ(c.topLeft, spritekit::pointColour(gl, 2, 5));
        EXPECT_EQ(c.topRight, spritekit::pointColour(gl, 5, 5));
        EXPECT_EQ(c.bottomRight, spritekit::pointColour(gl, 5, 2));
        EXPECT_EQ(c.bottomLeft, spritekit::pointColour(gl, 2, 2));
    }
}

// The bar starts at the left edge and keeps its full height, so the upper and lower samples of one
// side agree. The right samples at x = 5 turn white only at 75 %, when the bar is 6 points wide.
TEST_F(ProgressTimerTest, BarGrowsFromItsMidpoint)
{
    const PixelCase cases[] = {
        {25, kWhite, kBlack, kBlack, kWhite},
        {50, kWhite, kBlack, kBlack, kWhite},
        {75, kWhite, kWhite, kWhite, kWhite},
    };
    // Points 0 to 7 across: 25 % covers point 0 and 1, 50 % up to 3, 75 % up to 5.
    for (const PixelCase& c : cases)
    {
        SCOPED_TRACE(c.percentage);
        CCProgressTimer* timer = timerOnSurface(kCCProgressTimerTypeBar);
        timer->setMidpoint(CCPoint(0, 0.5f));
        timer->setBarChangeRate(CCPoint(1, 0));
        timer->setPercentage(c.percentage);
        spritekit::drawFrame(timer);
        EXPECT_EQ(c.topLeft, spritekit::pointColour(gl, 1, 5));
        EXPECT_EQ(c.topRight, spritekit::pointColour(gl, 5, 5));
        EXPECT_EQ(c.bottomRight, spritekit::pointColour(gl, 5, 2));
        EXPECT_EQ(c.bottomLeft, spritekit::pointColour(gl, 1, 2));
        // The first point the bar does not cover: 25 * 8 / 100 = 2, so point 1 is white and point
        // 2 is black.
        const int edge = static_cast<int>(c.percentage * 8 / 100);
        EXPECT_EQ(kWhite, spritekit::pointColour(gl, edge - 1, 4));
        // At 100 % no point is left beyond the bar, so the last one is read instead and expected
        // to be white.
        EXPECT_EQ(edge < 8 ? kBlack : kWhite, spritekit::pointColour(gl, edge < 8 ? edge : 7, 4));
    }
}

// With the midpoint left at the centre, 50 % cuts 4 of the 8 points out of the middle. That leaves
// x 0 to 2 and 6 to 8 white, so points 3 and 4 are black while both ends still show.
TEST_F(ProgressTimerTest, ReversedBarCutsOutTheMiddle)
{
    CCProgressTimer* timer = timerOnSurface(kCCProgressTimerTypeBar);
    timer->setReverseProgress(true);
    timer->setBarChangeRate(CCPoint(1, 0));
    timer->setPercentage(50);
    spritekit::drawFrame(timer);
    EXPECT_EQ(kWhite, spritekit::pointColour(gl, 0, 4));
    EXPECT_EQ(kBlack, spritekit::pointColour(gl, 3, 4));
    EXPECT_EQ(kBlack, spritekit::pointColour(gl, 4, 4));
    EXPECT_EQ(kWhite, spritekit::pointColour(gl, 7, 4));
}

} // namespace
