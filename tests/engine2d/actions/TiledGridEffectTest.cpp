/*
 * Checks the effects that move, shrink or hide the tiles of a node's grid. A test starts an effect
 * on the node, takes the grid this gives it, calls update with a fraction of the run and compares
 * the tile corners with values worked out by hand from the tile size. Effects that use random
 * numbers are checked through the sequence of the C library generator, which the tests reseed to
 * get repeatable results. Starting an effect changes the node's grid, so the grid pointer is taken
 * again after every start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "DirectorWindow.h"
#include "../effects/GridTestKit.h"
#include "actions/CCFadeOutBLTiles.h"
#include "actions/CCFadeOutDownTiles.h"
#include "actions/CCFadeOutTRTiles.h"
#include "actions/CCFadeOutUpTiles.h"
#include "actions/CCJumpTiles3D.h"
#include "actions/CCShakyTiles3D.h"
#include "actions/CCShatteredTiles3D.h"
#include "actions/CCShuffleTiles.h"
#include "actions/CCSplitCols.h"
#include "actions/CCSplitRows.h"
#include "actions/CCTurnOffTiles.h"
#include "actions/CCWavesTiles3D.h"
#include "base_nodes/CCNode.h"
#include "effects/CCTiledGrid3D.h"

using namespace engine2d;

namespace {

const float kPi = 3.1415927f;

// A hidden tile has all its corners collapsed to zero. The quad is read as twelve floats in a row
// from bl.x, four corners of three coordinates, which relies on ccQuad3 having no padding. A whole
// tile at the origin does not count as off, since its other corners are not zero.
bool isOff(const ccQuad3& q)
{
    const float* f = &q.bl.x;
    return std::all_of(f, f + 12, [](float v) { return v == 0.0f; });
}

// Measured along the bottom edge, which is enough for tiles that stay upright rectangles.
float width(const ccQuad3& q)
{
    return q.br.x - q.bl.x;
}

float height(const ccQuad3& q)
{
    return q.tl.y - q.bl.y;
}

} // namespace

// Tiled effects on a 64 x 64-point window: a 4 x 4 grid has tiles of 16 x 16 points.
class TiledGridEffectTest : public gridtest::GridGLTest
{
protected:
    // The grid is read after the start, because that is what puts the effect's grid on the node.
    // The cast relies on a tiled action using a tiled grid.
    CCTiledGrid3D* startOnNode(CCTiledGrid3DAction* effect)
    {
        effect->startWithTarget(node);
        return static_cast<CCTiledGrid3D*>(node->getGrid());
    }

    // Where each tile's lower-left corner is, in tile order.
    std::vector<std::pair<float, float>> corners(CCTiledGrid3D* grid)
    {
        std::vector<std::pair<float, float>> out;
        for (const ccQuad3& q : gridtest::tiles(grid))
        {
            out.emplace_back(q.bl.x, q.bl.y);
        }
        return out;
    }

    size_t tilesOff(CCTiledGrid3D* grid)
    {
        const std::vector<ccQuad3> all = gridtest::tiles(grid);
        return std::count_if(all.begin(), all.end(), isOff);
    }
};

TEST_F(TiledGridEffectTest, ShuffleSendsEveryTileToAnotherPlaceFixedByTheSeed)
{
    CCShuffleTiles* shuffle = CCShuffleTiles::create(1, CCSize(4, 4), 25);
    CCTiledGrid3D* grid = startOnNode(shuffle);
    const std::vector<std::pair<float, float>> home = corners(grid);

    shuffle->update(0.0f);
    EXPECT_EQ(home, corners(grid));

    shuffle->update(1.0f);
    const std::vector<std::pair<float, float>> arranged = corners(grid);
    EXPECT_NE(home, arranged);
    // A multiset ignores the order but keeps duplicates, so equality shows that the arrangement is
    // a permutation: no place is lost and none is taken twice.
    typedef std::multiset<std::pair<float, float>> Places;
    EXPECT_EQ(Places(home.begin(), home.end()), Places(arranged.begin(), arranged.end()));

    // Half way, each tile has gone the whole part of half its distance.
    shuffle->update(0.5f);
    const std::vector<std::pair<float, float>> halfway = corners(grid);
    for (size_t k = 0; k < home.size(); ++k)
    {
        const float dx = arranged[k].first - home[k].first;
        const float dy = arranged[k].second - home[k].second;
        // A tile going from 48 to 0 has dx = -48 and stands at 48 - 24 = 24 half way. trunc rounds
        // towards zero for both signs.
        EXPECT_FLOAT_EQ(home[k].first + std::trunc(dx / 2), halfway[k].first) << k;
        EXPECT_FLOAT_EQ(home[k].second + std::trunc(dy / 2), halfway[k].second) << k;
    }

    // The same seed, whatever ran before, gives the same arrangement; another seed another.
    rand();
    // The generator has moved on since the first shuffle, so an equal arrangement shows that the
    // effect reseeds it at its start.
    CCShuffleTiles* again = CCShuffleTiles::create(1, CCSize(4, 4), 25);
    grid = startOnNode(again);
    again->update(1.0f);
    EXPECT_EQ(arranged, corners(grid));

    CCShuffleTiles* other = CCShuffleTiles::create(1, CCSize(4, 4), 26);
    grid = startOnNode(other);
    other->update(1.0f);
    EXPECT_NE(arranged, corners(grid));
}

TEST_F(TiledGridEffectTest, ShuffleWithSeedMinusOneContinuesTheGeneratorsSequence)
{
    srand(4);
    CCShuffleTiles* seeded = CCShuffleTiles::create(1, CCSize(3, 3), 4);
    CCTiledGrid3D* grid = startOnNode(seeded);
    seeded->update(1.0f);
    const std::vector<std::pair<float, float>> fromSeed = corners(grid);

    // Puts the generator where seed 4 puts it. The effect below does not reseed, so it draws the
    // same numbers as the seeded one; a call to rand before its start would change the result.
    srand(4);
    CCShuffleTiles* unseeded = CCShuffleTiles::create(1, CCSize(3, 3), static_cast<unsigned int>(-1));
    grid = startOnNode(unseeded);
    unseeded->update(1.0f);
    EXPECT_EQ(fromSeed, corners(grid));
}

TEST_F(TiledGridEffectTest, ShufflingOneEntryKeepsItAndStillDrawsOnce)
{
    CCShuffleTiles* shuffle = CCShuffleTiles::create(1, CCSize(1, 1), 1);
    srand(8);
    rand();
    // The second number after seed 8. If shuffling draws exactly once, this is what the next rand
    // has to return.
    const int second = rand();

    unsigned int single[] = {0};
    srand(8);
    shuffle->shuffle(single, 1);
    EXPECT_EQ(0u, single[0]);
    EXPECT_EQ(second, rand());
}

TEST_F(TiledGridEffectTest, TurnOffHidesAGrowingShareOfTilesInASeededOrder)
{
    CCTurnOffTiles* turnOff = CCTurnOffTiles::create(1, CCSize(4, 4));
    CCTiledGrid3D* grid = startOnNode(turnOff);
    // The number hidden is the whole part of t * 16: 0.5 gives 8, and 0.99 gives 15.84 and so 15.
    const std::pair<float, size_t> steps[] = {{0.0f, 0}, {0.5f, 8}, {0.99f, 15}, {1.0f, 16}};
    for (const auto& step : steps)
    {
        turnOff->update(step.first);
        EXPECT_EQ(step.second, tilesOff(grid)) << "t = " << step.first;
    }

    // Going from 16 hidden tiles back to 8, so the flags below also depend on tiles being turned
    // on again.
    turnOff->update(0.5f);
    std::vector<bool> offUnseeded;
    // Records which tiles are off and not just how many, since two different orders would hide the
    // same number.
    for (const ccQuad3& q : gridtest::tiles(grid))
    {
        offUnseeded.push_back(isOff(q));
    }
    // Without a seed the order is the one of seed 0.
    CCTurnOffTiles* seedZero = CCTurnOffTiles::create(1, CCSize(4, 4), 0);
    grid = startOnNode(seedZero);
    seedZero->update(0.5f);
    std::vector<bool> offSeedZero;
    for (const ccQuad3& q : gridtest::tiles(grid))
    {
        offSeedZero.push_back(isOff(q));
    }
    EXPECT_EQ(offUnseeded, offSeedZero);

    // Going back in time turns tiles on again with their own corners.
    seedZero->update(0.0f);
    EXPECT_EQ(0u, tilesOff(grid));
    // Column 3 of 16-point tiles starts at 3 * 16 = 48.
    EXPECT_FLOAT_EQ(48, grid->tile(CCPoint(3, 0)).bl.x);
}

TEST_F(TiledGridEffectTest, FadeOutTRShrinksTilesTowardsTheTopRight)
{
    CCFadeOutTRTiles* fade = CCFadeOutTRTiles::create(1, CCSize(4, 4));
    CCTiledGrid3D* grid = startOnNode(fade);
    fade->update(0.0f);
    EXPECT_EQ(0u, tilesOff(grid));

    fade->update(0.1f);
    EXPECT_TRUE(isOff(grid->tile(CCPoint(0, 0))));

    fade->update(1.0f);
    // At the end just the tile at (0, 0) is hidden; the others are small but still there.
    EXPECT_EQ(1u, tilesOff(grid));
    const ccQuad3 q = grid->tile(CCPoint(3, 2));
    // The scale is the sum of column and row over its limit, to the sixth power: (3 + 2) / (4 + 4)
    // = 5/8, which is about 0.06 and leaves just under one point of the 16.
    const float scale = powf(5.0f / 8.0f, 6);
    EXPECT_NEAR(16 * scale, width(q), 1e-4f);
    EXPECT_NEAR(16 * scale, height(q), 1e-4f);
    // Shrunk about its own centre (56, 40).
    EXPECT_NEAR(56, (q.bl.x + q.tr.x) / 2, 1e-4f);
    EXPECT_NEAR(40, (q.bl.y + q.tr.y) / 2, 1e-4f);
}

TEST_F(TiledGridEffectTest, FadeOutBLKeepsTheFirstTileAndEndsWithOnlyIt)
{
    CCFadeOutBLTiles* fade = CCFadeOutBLTiles::create(1, CCSize(4, 4));
    CCTiledGrid3D* grid = startOnNode(fade);
    // The corner tile must keep its full width at the start, half way and at the end, where the 15
    // others are gone.
    for (float t : {0.0f, 0.5f, 1.0f})
    {
        fade->update(t);
        EXPECT_FLOAT_EQ(16, width(grid->tile(CCPoint(0, 0)))) << t;
    }
    EXPECT_EQ(15u, tilesOff(grid));
}

TEST_F(TiledGridEffectTest, FadeOutUpAndDownFlattenRowsFromTheirEdge)
{
    CCFadeOutUpTiles* up = CCFadeOutUpTiles::create(1, CCSize(4, 4));
    CCTiledGrid3D* grid = startOnNode(up);
    up->update(0.2f);
    // The whole bottom row goes at once, because the column plays no part in this effect.
    for (unsigned int i = 0; i < 4; ++i)
    {
        EXPECT_TRUE(isOff(grid->tile(CCPoint(i, 0)))) << i;
    }
    up->update(1.0f);
    // Row 3 of 4 at t = 1: (3 / 4)^6 of its height, full width.
    const ccQuad3 q = grid->tile(CCPoint(1, 3));
    EXPECT_NEAR(16 * powf(0.75f, 6), height(q), 1e-4f);
    EXPECT_FLOAT_EQ(16, width(q));

    CCFadeOutDownTiles* down = CCFadeOutDownTiles::create(1, CCSize(4, 4));
    grid = startOnNode(down);
    down->update(1.0f);
    // Three rows of four tiles are hidden, and the bottom row stays at full height.
    EXPECT_EQ(12u, tilesOff(grid));
    EXPECT_FLOAT_EQ(16, height(grid->tile(CCPoint(2, 0))));
}

TEST_F(TiledGridEffectTest, ShakyTilesMoveEveryCornerWithinTheRangeOnEachUpdate)
{
    // The second value is the lowest offset allowed. A range of 1 gives offsets of -1 or 0 and not
    // +1, as the upper end is left out; a range of 0 must leave the tiles still.
    const std::pair<int, float> ranges[] = {{1, -1.0f}, {0, 0.0f}};
    for (const auto& range : ranges)
    {
        SCOPED_TRACE(range.first);
        CCShakyTiles3D* shaky = CCShakyTiles3D::create(1, CCSize(2, 2), range.first, true);
        CCTiledGrid3D* grid = startOnNode(shaky);
        // Seeded so that the draws are repeatable; with arbitrary ones, all offsets could happen
        // to be 0 and the check on moved would fail by chance.
        srand(2);
        shaky->update(0.5f);
        bool moved = false;
        for (unsigned int i = 0; i < 2; ++i)
        {
            for (unsigned int j = 0; j < 2; ++j)
            {
                const ccQuad3 now = grid->tile(CCPoint(i, j));
                const ccQuad3 home = grid->originalTile(CCPoint(i, j));
                // Covers x, y and z of all four corners, compared with the untouched tile.
                for (int f = 0; f < 12; ++f)
                {
                    const float d = (&now.bl.x)[f] - (&home.bl.x)[f];
                    EXPECT_TRUE(d == 0 || d == range.second) << f;
                    moved = moved || d != 0;
                }
            }
        }
        EXPECT_EQ(range.first > 0, moved);
    }
}

TEST_F(TiledGridEffectTest, ShatteredTilesMoveOnTheFirstUpdateOfTheirLifeOnly)
{
    CCShatteredTiles3D* shatter = CCShatteredTiles3D::create(1, CCSize(2, 2), 6, false);
    CCTiledGrid3D* grid = startOnNode(shatter);
    srand(5);
    shatter->update(0.1f);
    const std::vector<std::pair<float, float>> thrown = corners(grid);
    // The corners of a 2 x 2 grid with tiles of 32 points. The row changes fastest in tile order,
    // so (0, 32) comes before (32, 0).
    const std::vector<std::pair<float, float>> whole = {{0, 0}, {0, 32}, {32, 0}, {32, 32}};
    EXPECT_NE(whole, thrown);
    shatter->update(0.9f);
    EXPECT_EQ(thrown, corners(grid));

    // Started again it moves nothing: the new grid stays whole.
    grid = startOnNode(shatter);
    // That the tiles were thrown once is remembered by the action and not cleared by a start; a
    // new throw needs a new action.
    shatter->update(0.5f);
    EXPECT_EQ(whole, corners(grid));
}

TEST_F(TiledGridEffectTest, WavesTilesSetEachTilesDepthFromItsCorner)
{
    CCWavesTiles3D* waves = CCWavesTiles3D::create(1, CCSize(4, 4), 2, 5);
    CCTiledGrid3D* grid = startOnNode(waves);
    waves->update(0.3f);
    const ccQuad3 q = grid->tile(CCPoint(2, 1));
    // Tile (2, 1) has its corner at (32, 16). The phase is 0.3 * pi * 2 * 2 + 48 * 0.01, about
    // 4.25, whose sine times the amplitude 5 gives about -4.47. All four corners get the same
    // depth, so the tile stays flat.
    const float z = sinf(0.3f * kPi * 2 * 2 + (16 + 32) * 0.01f) * 5;
    for (float cz : {q.bl.z, q.br.z, q.tl.z, q.tr.z})
    {
        EXPECT_NEAR(z, cz, 1e-4f);
    }
}

TEST_F(TiledGridEffectTest, JumpTilesMoveNeighboursInOppositePhase)
{
    CCJumpTiles3D* jump = CCJumpTiles3D::create(1, CCSize(4, 4), 1, 10);
    CCTiledGrid3D* grid = startOnNode(jump);
    jump->update(0.0f);
    EXPECT_NEAR(0, grid->tile(CCPoint(0, 1)).tr.z, 1e-5f);

    // A quarter of the single jump is the peak, sin(pi / 2) * 10 = 10. Tiles whose column and row
    // add up to an even number rise, as (1, 1) does, and odd ones such as (1, 2) sink.
    jump->update(0.25f);
    EXPECT_NEAR(10, grid->tile(CCPoint(1, 1)).bl.z, 1e-4f);
    EXPECT_NEAR(-10, grid->tile(CCPoint(1, 2)).bl.z, 1e-4f);
}

TEST_F(TiledGridEffectTest, SplitRowsAndColsSlideAlternatelyByTheWindowInPixels)
{
    CCSplitRows* rows = CCSplitRows::create(1, 3);
    CCTiledGrid3D* grid = startOnNode(rows);
    EXPECT_FLOAT_EQ(1, grid->getGridSize().width);
    EXPECT_FLOAT_EQ(3, grid->getGridSize().height);
    // Half the time moves the rows by half of the 64-pixel width. Even rows go left and odd ones
    // right, so the right edge of row 2 is at 64 - 32 = 32.
    rows->update(0.5f);
    EXPECT_FLOAT_EQ(-32, grid->tile(CCPoint(0, 0)).bl.x);
    EXPECT_FLOAT_EQ(32, grid->tile(CCPoint(0, 1)).bl.x);
    EXPECT_FLOAT_EQ(32, grid->tile(CCPoint(0, 2)).tr.x);

    CCSplitCols* cols = CCSplitCols::create(1, 2);
    grid = startOnNode(cols);
    // The columns move by a quarter of the 64-pixel height, 16, the first down and the second up.
    cols->update(0.25f);
    EXPECT_FLOAT_EQ(-16, grid->tile(CCPoint(0, 0)).bl.y);
    EXPECT_FLOAT_EQ(16, grid->tile(CCPoint(1, 0)).bl.y);
}

TEST_F(TiledGridEffectTest, SplitDistancesAreTheWindowInPixelsEvenOnAScaledDisplay)
{
    // Must come before the effect is made and started, so that it works with the new window: 32
    // points a side at two pixels each.
    testkit::showDirectorOn(32, 32, 2.0f);
    CCSplitRows* rows = CCSplitRows::create(1, 2);
    CCTiledGrid3D* grid = startOnNode(rows);
    rows->update(0.5f);
    // 64 pixels wide, half of that after half the time, though the window is 32 points.
    EXPECT_FLOAT_EQ(-32, grid->tile(CCPoint(0, 0)).bl.x);
    EXPECT_FLOAT_EQ(32, grid->tile(CCPoint(0, 1)).bl.x);
}
