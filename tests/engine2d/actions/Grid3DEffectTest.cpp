/*
 * Starts one vertex effect at a time on a node, sets its time by calling update directly, and
 * compares the grid's points with values worked out in the test. startOnNode installs the effect's
 * grid and returns it, and offsets turns the points into moves from their resting places. The
 * expected values repeat each effect's formula with the grid's coordinates in points, so they
 * depend on the window and grid size. The shaking effects draw from the C library generator, so
 * those tests seed it before each update.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "../effects/GridTestKit.h"
#include "AssertCatcher.h"
#include "actions/CCFlipX3D.h"
#include "actions/CCFlipY3D.h"
#include "actions/CCLens3D.h"
#include "actions/CCLiquid.h"
#include "actions/CCPageTurn3D.h"
#include "actions/CCRipple3D.h"
#include "actions/CCShaky3D.h"
#include "actions/CCTwirl.h"
#include "actions/CCWaves.h"
#include "actions/CCWaves3D.h"
#include "base_nodes/CCNode.h"
#include "effects/CCGrid3D.h"

using namespace engine2d;

namespace {

const float kPi = 3.1415927f;

} // namespace

// Effects on a 64 x 64-point window: a 4 x 4 grid has a step of 16 points.
class Grid3DEffectTest : public gridtest::GridGLTest
{
protected:
    // The node holds the returned grid, and starting another effect can replace it, so tests take
    // the pointer anew after each start. The cast is unchecked and fits effects that work on a
    // CCGrid3D.
    CCGrid3D* startOnNode(CCGrid3DAction* effect)
    {
        effect->startWithTarget(node);
        return static_cast<CCGrid3D*>(node->getGrid());
    }

    // Every point's move from its undeformed place.
    std::vector<ccVertex3F> offsets(CCGrid3D* grid)
    {
        std::vector<ccVertex3F> out = gridtest::vertices(grid);
        const unsigned int h = static_cast<unsigned int>(grid->getGridSize().height);
        for (size_t k = 0; k < out.size(); ++k)
        {
            // Points are stored column by column with h + 1 points in each. On a 4 x 4 grid k = 7
            // is column 7 / 5 = 1 and row 7 % 5 = 2, so 16 and 32 are taken off. The integer
            // division is what yields the column.
            out[k].x -= (k / (h + 1)) * grid->getStep().x;
            out[k].y -= (k % (h + 1)) * grid->getStep().y;
        }
        return out;
    }
};

TEST_F(Grid3DEffectTest, Waves3DRaisesEachPointByASineOfTimeAndPlace)
{
    CCWaves3D* waves = CCWaves3D::create(1, CCSize(4, 4), 2, 10);
    CCGrid3D* grid = startOnNode(waves);
    waves->setAmplitudeRate(0.5f);
    // Several times on one grid show that each update starts from the undeformed points and does
    // not add to the last picture.
    for (float t : {0.0f, 0.3f, 1.0f})
    {
        SCOPED_TRACE(t);
        waves->update(t);
        for (unsigned int i : {0u, 2u, 4u})
        {
            const ccVertex3F v = grid->vertex(CCPoint(i, 1));
            const float x = i * 16.0f;
            // Row 1 lies at y = 16, hence x + 16. At t = 0 and x = 0 this is sin(0.16) * 5, about
            // 0.80, so the wave is not flat even at the start.
            EXPECT_NEAR(sinf(kPi * t * 2 * 2 + (x + 16) * 0.01f) * 10 * 0.5f, v.z, 1e-4f);
            EXPECT_FLOAT_EQ(x, v.x);
        }
    }
}

TEST_F(Grid3DEffectTest, Ripple3DMovesOnlyPointsInsideItsRadius)
{
    CCRipple3D* ripple = CCRipple3D::create(1, CCSize(4, 4), CCPoint(32, 32), 16, 1, 8);
    CCGrid3D* grid = startOnNode(ripple);
    // A quarter of the time puts half pi into the sine, so the centre's height is cos(1.6) * 8,
    // about -0.23.
    ripple->update(0.25f);
    // The centre point: r = 16, full strength.
    EXPECT_NEAR(sinf(0.25f * kPi * 2 + 16 * 0.1f) * 8, grid->vertex(CCPoint(2, 2)).z, 1e-4f);
    // Exactly at the radius and beyond it nothing moves.
    EXPECT_FLOAT_EQ(0, grid->vertex(CCPoint(1, 2)).z);
    EXPECT_FLOAT_EQ(0, grid->vertex(CCPoint(0, 0)).z);
}

// One range with the lowest and highest move it may cause, both inclusive. A positive range spans
// 2 * range whole numbers from -range up, so 5 gives -5 to 4 and never 5. Zero and negative ranges
// move nothing.
struct ShakeCase
{
    const char* name;
    int range;
    float low;
    float high;
};

TEST_F(Grid3DEffectTest, Shaky3DMovesEachCoordinateWithinItsRange)
{
    const ShakeCase cases[] = {
        {"range 1", 1, -1, 0}, {"range 5", 5, -5, 4}, {"range 0", 0, 0, 0}, {"range -3", -3, 0, 0}};
    for (const ShakeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CCShaky3D* shaky = CCShaky3D::create(1, CCSize(4, 4), c.range, true);
        CCGrid3D* grid = startOnNode(shaky);
        // A fixed seed makes the extremes found below the same on every run with the same C
        // library.
        srand(3);
        shaky->update(0.5f);
        // Both start outside the range of every case, so the first move replaces them.
        float lowest = 100;
        float highest = -100;
        for (const ccVertex3F& d : offsets(grid))
        {
            for (float f : {d.x, d.y, d.z})
            {
                // Moves are whole numbers, and the 16-point step keeps them exact in a float, so
                // plain equality works.
                EXPECT_EQ(f, std::floor(f));
                lowest = std::min(lowest, f);
                highest = std::max(highest, f);
            }
        }
        EXPECT_GE(lowest, c.low);
        EXPECT_LE(highest, c.high);
        // With range 5, the 75 coordinates of the grid are enough to reach both ends. For range 1
        // the bounds alone are checked.
        if (c.range > 1)
        {
            EXPECT_EQ(c.low, lowest);
            EXPECT_EQ(c.high, highest);
        }
    }
}

TEST_F(Grid3DEffectTest, Shaky3DRepeatsItsPictureForTheSameSeed)
{
    CCShaky3D* shaky = CCShaky3D::create(1, CCSize(4, 4), 4, false);
    CCGrid3D* grid = startOnNode(shaky);
    srand(9);
    shaky->update(0.5f);
    // The points are copied out, because the next update overwrites the grid.
    const std::vector<ccVertex3F> first = gridtest::vertices(grid);
    srand(9);
    // A different time with the same seed must give the same picture: the shake depends on the
    // generator and not on the time. The z flag is off, so z stays 0.
    shaky->update(0.7f);
    const std::vector<ccVertex3F> second = gridtest::vertices(grid);
    for (size_t k = 0; k < first.size(); ++k)
    {
        EXPECT_EQ(first[k].x, second[k].x);
        EXPECT_EQ(first[k].y, second[k].y);
        EXPECT_EQ(0, second[k].z);
    }
}

TEST_F(Grid3DEffectTest, LiquidSwaysInnerPointsAndKeepsTheBorder)
{
    // A 1 x 1 grid has four corners and no inner point, so nothing may move.
    CCLiquid* single = CCLiquid::create(1, CCSize(1, 1), 2, 10);
    CCGrid3D* grid = startOnNode(single);
    single->update(0.3f);
    for (const ccVertex3F& d : offsets(grid))
    {
        EXPECT_EQ(0, d.x);
        EXPECT_EQ(0, d.y);
    }

    CCLiquid* liquid = CCLiquid::create(1, CCSize(4, 4), 2, 10);
    grid = startOnNode(liquid);
    liquid->update(0.3f);
    const float phase = 0.3f * kPi * 2 * 2;
    const ccVertex3F inner = grid->vertex(CCPoint(1, 2));
    // Each axis sways by its own coordinate. The phase is about 3.77, so x becomes 16 + sin(3.93)
    // * 10, about 8.9.
    EXPECT_NEAR(16 + sinf(phase + 16 * 0.01f) * 10, inner.x, 1e-4f);
    EXPECT_NEAR(32 + sinf(phase + 32 * 0.01f) * 10, inner.y, 1e-4f);
    EXPECT_FLOAT_EQ(64, grid->vertex(CCPoint(4, 2)).x);
    EXPECT_FLOAT_EQ(32, grid->vertex(CCPoint(4, 2)).y);
}

TEST_F(Grid3DEffectTest, WavesMovesAlongTheAxesItIsGiven)
{
    // The last two arguments switch the two directions. With the first one alone, y moves by a
    // sine of x and x stays put.
    CCWaves* horizontal = CCWaves::create(1, CCSize(4, 4), 1, 6, true, false);
    CCGrid3D* grid = startOnNode(horizontal);
    horizontal->update(0.2f);
    const ccVertex3F v = grid->vertex(CCPoint(3, 1));
    EXPECT_FLOAT_EQ(48, v.x);
    EXPECT_NEAR(16 + sinf(0.2f * kPi * 2 + 48 * 0.01f) * 6, v.y, 1e-4f);

    // Both ways: y follows the x just moved.
    CCWaves* both = CCWaves::create(1, CCSize(4, 4), 1, 6, true, true);
    grid = startOnNode(both);
    both->update(0.2f);
    const ccVertex3F w = grid->vertex(CCPoint(3, 1));
    // x moves first, by a sine of y = 16, to about 53.9. The y check below uses that value, and
    // taking the old 48 instead would miss by more than the tolerance.
    const float x = 48 + sinf(0.2f * kPi * 2 + 16 * 0.01f) * 6;
    EXPECT_NEAR(x, w.x, 1e-4f);
    EXPECT_NEAR(16 + sinf(0.2f * kPi * 2 + x * 0.01f) * 6, w.y, 1e-4f);
}

TEST_F(Grid3DEffectTest, Lens3DIsComputedOncePerPosition)
{
    CCLens3D* lens = CCLens3D::create(1, CCSize(4, 4), CCPoint(32, 32), 20);
    CCGrid3D* grid = startOnNode(lens);
    lens->update(0.1f);
    // d = 16 from the centre: r = 4, p = 0.2, newR = 0.2^0.7 * 20.
    EXPECT_NEAR(powf(0.2f, 0.7f) * 20 * 0.7f, grid->vertex(CCPoint(1, 2)).z, 1e-4f);
    // The exact centre gets no height, and neither does the corner, which is about 45 points away
    // and outside the radius of 20.
    EXPECT_FLOAT_EQ(0, grid->vertex(CCPoint(2, 2)).z);
    EXPECT_FLOAT_EQ(0, grid->vertex(CCPoint(0, 0)).z);

    // The 99 is a marker that a new computation would overwrite. It survives a later update and
    // also a setPosition to the place the lens already has.
    grid->setVertex(CCPoint(1, 2), vertex3(16, 32, 99));
    lens->update(0.9f);
    lens->setPosition(CCPoint(32, 32));
    lens->update(0.9f);
    EXPECT_FLOAT_EQ(99, grid->vertex(CCPoint(1, 2)).z);

    // Moving the lens makes the next update compute again. Point (1, 2) is now the centre and
    // loses its marker, while (2, 2) is 16 points away and rises to 0.2 * 20 = 4 with the effect
    // at 1.
    lens->setLensEffect(1.0f);
    lens->setPosition(CCPoint(16, 32));
    lens->update(0.9f);
    EXPECT_FLOAT_EQ(0, grid->vertex(CCPoint(1, 2)).z);
    EXPECT_NEAR(powf(0.2f, 1.0f) * 20, grid->vertex(CCPoint(2, 2)).z, 1e-4f);
}

TEST_F(Grid3DEffectTest, TwirlRotatesAboutItsPositionByTheDistanceFromTheGridCentre)
{
    // The position differs from the grid's centre at (32, 32), so the test can tell the pivot from
    // the point the distance is measured from.
    const CCPoint c(20, 30);
    CCTwirl* twirl = CCTwirl::create(1, CCSize(4, 4), c, 1, 2);
    CCGrid3D* grid = startOnNode(twirl);
    twirl->update(0.1f);
    // Point (4, 4) is (2, 2) cells from the centre.
    const float r = sqrtf(8.0f);
    // The angle is about -0.33 radians. It turns the point's offset from the position, (44, 34),
    // and not its offset from the grid's centre.
    const float a = r * cosf(1.5707964f + 0.1f * kPi * 2) * 0.1f * 2;
    const ccVertex3F v = grid->vertex(CCPoint(4, 4));
    EXPECT_NEAR(c.x + sinf(a) * (64 - c.y) + cosf(a) * (64 - c.x), v.x, 1e-3f);
    EXPECT_NEAR(c.y + cosf(a) * (64 - c.y) - sinf(a) * (64 - c.x), v.y, 1e-3f);
    // The centre point does not turn.
    EXPECT_FLOAT_EQ(32, grid->vertex(CCPoint(2, 2)).x);
}

TEST_F(Grid3DEffectTest, FlipsSwingTheirCornersAtHalfTime)
{
    CCFlipX3D* flipX = CCFlipX3D::create(1);
    CCGrid3D* grid = startOnNode(flipX);
    EXPECT_FLOAT_EQ(1, grid->getGridSize().width);
    EXPECT_FLOAT_EQ(1, grid->getGridSize().height);
    flipX->update(0.5f);
    // About 18.7: at half time the left edge has come in by this much and the right edge by the
    // same amount from the other side.
    const float diff = 64 - 64 * cosf(kPi / 4);
    const ccVertex3F left = grid->vertex(CCPoint(0, 1));
    const ccVertex3F right = grid->vertex(CCPoint(1, 0));
    EXPECT_NEAR(diff, left.x, 1e-4f);
    EXPECT_FLOAT_EQ(16, left.z);
    EXPECT_NEAR(64 - diff, right.x, 1e-4f);
    EXPECT_FLOAT_EQ(-16, right.z);

    CCFlipY3D* flipY = CCFlipY3D::create(1);
    grid = startOnNode(flipY);
    flipY->update(0.5f);
    const ccVertex3F bottom = grid->vertex(CCPoint(1, 0));
    const ccVertex3F top = grid->vertex(CCPoint(0, 1));
    EXPECT_NEAR(diff, bottom.y, 1e-4f);
    EXPECT_FLOAT_EQ(16, bottom.z);
    EXPECT_NEAR(64 - diff, top.y, 1e-4f);
    EXPECT_FLOAT_EQ(-16, top.z);

    // At the end the edges have changed places, bottom at 64 and top at 0. The tolerance allows
    // for a float cosine of half pi that is not exactly 0.
    flipY->update(1.0f);
    EXPECT_NEAR(64, grid->vertex(CCPoint(0, 0)).y, 1e-3f);
    EXPECT_NEAR(0, grid->vertex(CCPoint(0, 1)).y, 1e-3f);
}

TEST_F(Grid3DEffectTest, FlipsOnlyTakeAOneByOneGrid)
{
    // Built by hand because create() takes no grid size. It goes to the autorelease pool before
    // the call that asserts.
    CCFlipX3D* flip = new CCFlipX3D();
    flip->autorelease();
    EXPECT_ENGINE_ASSERT(flip->initWithSize(CCSize(2, 1), 1), "Grid size must be (1,1)");
}

TEST_F(Grid3DEffectTest, PageTurnStartsFlatAndEndsFinite)
{
    CCPageTurn3D* page = CCPageTurn3D::create(1, CCSize(4, 4));
    CCGrid3D* grid = startOnNode(page);
    // The flat page rests at z = 0.5, not at 0.
    page->update(0.0f);
    for (const ccVertex3F& d : offsets(grid))
    {
        EXPECT_NEAR(0, d.x, 1e-3f);
        EXPECT_NEAR(0, d.y, 1e-3f);
        EXPECT_FLOAT_EQ(0.5f, d.z);
    }

    page->update(0.5f);
    // Halfway through, the lower right corner has moved left and lifted off the resting height.
    EXPECT_LT(grid->vertex(CCPoint(4, 0)).x, 64);
    EXPECT_GT(grid->vertex(CCPoint(4, 0)).z, 0.5f);

    page->update(1.0f);
    for (const ccVertex3F& v : gridtest::vertices(grid))
    {
        // Checks for infinities and NaN at the last moment of the turn, where every point must
        // land on x = 0 at the resting height.
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
        EXPECT_EQ(0, v.x);
        EXPECT_FLOAT_EQ(0.5f, v.z);
    }
}
