/*
 * Exercises the grid classes without judging the picture: mesh layout, index order, texture size,
 * limits on sizes and positions, reuse, and the state that a capture leaves behind. The mesh tests
 * create a grid, install a DrawCapture, draw, and compare the arrays sent to GL with the grid's
 * own accessors. The draw pass tests call beforeDraw and afterDraw with nothing between them and
 * compare matrices or GL state. Expected numbers rest on the fixture's 64 x 64 window unless a
 * test shows the director on another one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AssertCatcher.h"
#include "CCCamera.h"
#include "CCDirector.h"
#include "DirectorWindow.h"
#include "GridTestKit.h"
#include "LogCapture.h"
#include "base_nodes/CCNode.h"
#include "effects/CCGrid3D.h"
#include "effects/CCTiledGrid3D.h"
#include "kazmath/GL/matrix.h"
#include "platform/CCGLDispatch.h"
#include "textures/CCTexture2D.h"

using namespace engine2d;
using gridtest::GridGLTest;

namespace {

// EXPECT_FLOAT_EQ accepts a difference of up to four units in the last place, so computed
// positions need not match bit for bit.
void expectVertex(const ccVertex3F& v, float x, float y, float z)
{
    EXPECT_FLOAT_EQ(x, v.x);
    EXPECT_FLOAT_EQ(y, v.y);
    EXPECT_FLOAT_EQ(z, v.z);
}

// Draws the grid once through its capture bracket.
void blitOnce(CCGridBase* grid, CCNode* target)
{
    // Nothing is drawn between the calls, since only the mesh matters here. The order is fixed:
    // afterDraw ends the capture that beforeDraw began.
    grid->beforeDraw();
    grid->afterDraw(target);
}

} // namespace

class GridLayoutTest : public GridGLTest
{
};

// One expected mesh. The points are in grid units, column then row, and the test multiplies them
// by the step to get positions; the indices come six to a cell.
struct MeshCase
{
    const char* name;
    CCSize size;
    std::vector<CCPoint> pointsInStorageOrder;
    std::vector<GLushort> indices;
};

TEST_F(GridLayoutTest, Grid3DStoresPointsColumnByColumnAndCellsInRowOrder)
{
    // Point (i, j) is stored at i * (rows + 1) + j. In the 2 x 1 grid, point (1, 0) is therefore
    // index 2 and point (2, 0) index 4. A cell is drawn as bottom left, bottom right, top left,
    // then bottom right, top right, top left, which gives its second cell 2, 4, 3, 4, 5, 3.
    const MeshCase cases[] = {
        {"1 x 1", CCSize(1, 1), {{0, 0}, {0, 1}, {1, 0}, {1, 1}}, {0, 2, 1, 2, 3, 1}},
        {"2 x 1", CCSize(2, 1), {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}},
         {0, 2, 1, 2, 3, 1, 2, 4, 3, 4, 5, 3}},
        {"1 x 2", CCSize(1, 2), {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}},
         {0, 3, 1, 3, 4, 1, 1, 4, 2, 4, 5, 2}},
    };
    for (const MeshCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CCGrid3D* grid = CCGrid3D::create(c.size);
        ASSERT_NE(nullptr, grid);
        // The step is the window divided by the number of cells, so two columns across 64 points
        // give 32.
        const CCPoint step = grid->getStep();
        EXPECT_FLOAT_EQ(gridtest::kSide / c.size.width, step.x);
        EXPECT_FLOAT_EQ(gridtest::kSide / c.size.height, step.y);

        // Has to exist before the draw. Being local to the loop body, it puts the GL table back
        // before the next case installs its own.
        gridtest::DrawCapture capture;
        blitOnce(grid, node);
        EXPECT_EQ(c.indices, capture.indices);
        // The capture takes its vertex count from the highest index drawn, so this also proves
        // that the last stored point is used. It is an ASSERT because the loop below indexes by
        // the expected count.
        ASSERT_EQ(c.pointsInStorageOrder.size() * 3, capture.positions.size());
        for (size_t k = 0; k < c.pointsInStorageOrder.size(); ++k)
        {
            const CCPoint& p = c.pointsInStorageOrder[k];
            SCOPED_TRACE(k);
            EXPECT_FLOAT_EQ(p.x * step.x, capture.positions[3 * k]);
            EXPECT_FLOAT_EQ(p.y * step.y, capture.positions[3 * k + 1]);
            expectVertex(grid->originalVertex(p), p.x * step.x, p.y * step.y, 0);
        }
    }
}

TEST_F(GridLayoutTest, TiledGridNumbersTilesColumnByColumnWithOwnCorners)
{
    CCTiledGrid3D* tall = CCTiledGrid3D::create(CCSize(1, 2));
    ASSERT_NE(nullptr, tall);
    // Two rows share 64 points, so the second tile starts at a height of 32.
    EXPECT_FLOAT_EQ(32, tall->originalTile(CCPoint(0, 1)).bl.y);

    CCTiledGrid3D* wide = CCTiledGrid3D::create(CCSize(2, 1));
    ASSERT_NE(nullptr, wide);
    gridtest::DrawCapture capture;
    blitOnce(wide, node);
    // Tile n owns vertices 4n to 4n + 3 and is drawn as bl, br, tl and br, tl, tr. Tile 1
    // therefore repeats the pattern of tile 0 with 4 added.
    EXPECT_EQ((std::vector<GLushort>{0, 1, 2, 1, 2, 3, 4, 5, 6, 5, 6, 7}), capture.indices);
    // Tile 1 is tile (1, 0): corners bl, br, tl, tr, each its own copy.
    const std::vector<float> tile1 = {32, 0, 0, 64, 0, 0, 32, 64, 0, 64, 64, 0};
    // Skips the 12 floats of tile 0, four corners of three floats each.
    EXPECT_EQ(tile1, std::vector<float>(capture.positions.begin() + 12, capture.positions.end()));

    const ccQuad3 q = wide->originalTile(CCPoint(1, 0));
    expectVertex(q.bl, 32, 0, 0);
    expectVertex(q.tr, 64, 64, 0);
    // Moving one tile leaves its neighbour's shared corner where it was.
    ccQuad3 moved = wide->tile(CCPoint(0, 0));
    moved.br.x = 5;
    // Until this call the change lives only in the local copy; the mesh takes it from here.
    wide->setTile(CCPoint(0, 0), moved);
    EXPECT_FLOAT_EQ(5, wide->tile(CCPoint(0, 0)).br.x);
    EXPECT_FLOAT_EQ(32, wide->tile(CCPoint(1, 0)).bl.x);
}

TEST_F(GridLayoutTest, TextureIsThePowerOfTwoWindowInPixelsAndTheMeshSamplesThePointsPart)
{
    // 320 x 480 points at scale 2 are 640 x 960 pixels, and the next power of two is 1024 for both
    // sides. The step stays in points: 320 / 10 = 32 and 480 / 10 = 48.
    testkit::showDirectorOn(320, 480, 2.0f);
    CCGrid3D* grid = CCGrid3D::create(CCSize(10, 10));
    ASSERT_NE(nullptr, grid);
    EXPECT_EQ(1024u, grid->getTexture()->getPixelsWide());
    EXPECT_EQ(1024u, grid->getTexture()->getPixelsHigh());
    EXPECT_FLOAT_EQ(32, grid->getStep().x);
    EXPECT_FLOAT_EQ(48, grid->getStep().y);

    gridtest::DrawCapture capture;
    grid->blit();
    // Ten rows have eleven points in each column, so point (10, 10) is vertex 10 * 11 + 10 = 120
    // and its texture coordinates are floats 240 and 241.
    const size_t topRight = 10 * 11 + 10;
    ASSERT_GT(capture.texCoords.size(), topRight * 2 + 1);
    EXPECT_FLOAT_EQ(320.0f / 1024, capture.texCoords[topRight * 2]);
    EXPECT_FLOAT_EQ(480.0f / 1024, capture.texCoords[topRight * 2 + 1]);
}

TEST_F(GridLayoutTest, FlippedTextureMeasuresTexCoordsFromTheTop)
{
    CCGrid3D* plain = CCGrid3D::create(CCSize(1, 1));
    ASSERT_NE(nullptr, plain);
    CCGrid3D* flipped = new CCGrid3D();
    // The last argument marks the texture as flipped. Using the texture of the plain grid leaves
    // the orientation as the thing under test.
    ASSERT_TRUE(flipped->initWithSize(CCSize(1, 1), plain->getTexture(), true));
    flipped->autorelease();

    gridtest::DrawCapture capture;
    flipped->blit();
    // Point (0, 0) samples the top row, point (0, 1) the bottom.
    EXPECT_FLOAT_EQ(1, capture.texCoords[1]);
    // With two floats a vertex, element 3 is the vertical coordinate of the second stored point,
    // and element 1 that of the first.
    EXPECT_FLOAT_EQ(0, capture.texCoords[3]);
}

struct SizeCase
{
    const char* name;
    bool tiled;
    CCSize size;
    bool accepted;
};

TEST_F(GridLayoutTest, CreateRefusesSizesWithoutCellsOrBeyondSixteenBitIndices)
{
    // A 16-bit index reaches 65535, so a mesh may hold at most 65536 vertices. A plain grid has
    // (columns + 1) * (rows + 1) points: 256 * 256 = 65536 just fits, and 256 * 257 = 65792 does
    // not. A tiled grid has four vertices a tile: 16384 * 4 = 65536 fits, and 16512 * 4 = 66048
    // does not. The long row has 65536 * 2 = 131072 points.
    const SizeCase cases[] = {
        {"no columns", false, CCSize(0, 4), false},
        {"no rows", true, CCSize(4, 0), false},
        {"negative", false, CCSize(-2, 2), false},
        {"half a column", true, CCSize(1.5f, 2), false},
        {"65536 points", false, CCSize(255, 255), true},
        {"65792 points", false, CCSize(255, 256), false},
        {"one long row", false, CCSize(65535, 1), false},
        {"16384 tiles", true, CCSize(128, 128), true},
        {"16512 tiles", true, CCSize(128, 129), false},
    };
    for (const SizeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so that a refusal is counted alone: one line when the size is
        // refused, none when it is accepted.
        testkit::LogCapture log;
        // The casts give both branches of the conditional the same type, which two unrelated
        // derived pointers would not have.
        CCGridBase* grid = c.tiled ? static_cast<CCGridBase*>(CCTiledGrid3D::create(c.size))
                                   : static_cast<CCGridBase*>(CCGrid3D::create(c.size));
        EXPECT_EQ(c.accepted, grid != nullptr);
        EXPECT_EQ(c.accepted ? 0u : 1u, log.lines().size());
    }
}

struct AccessCase
{
    const char* name;
    CCPoint pos;
    const char* message;
};

TEST_F(GridLayoutTest, AccessorsRefuseFractionalNegativeAndOutsidePositions)
{
    CCGrid3D* grid = CCGrid3D::create(CCSize(2, 2));
    CCTiledGrid3D* tiled = CCTiledGrid3D::create(CCSize(2, 2));
    ASSERT_NE(nullptr, grid);
    ASSERT_NE(nullptr, tiled);
    const char* kIntegers = "Numbers must be integers";
    const char* kOutside = "Position outside the grid";
    // A 2 x 2 grid has points 0 to 2 each way, so 3 is the first position outside. A negative
    // whole number is reported by the integer check, not by the range check.
    const AccessCase vertexCases[] = {
        {"fraction", CCPoint(1.5f, 0), kIntegers},
        {"negative", CCPoint(-1, 0), kIntegers},
        {"column past the last point", CCPoint(3, 0), kOutside},
        {"row past the last point", CCPoint(0, 3), kOutside},
    };
    for (const AccessCase& c : vertexCases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_ENGINE_ASSERT(grid->vertex(c.pos), c.message);
        EXPECT_ENGINE_ASSERT(grid->originalVertex(c.pos), c.message);
        EXPECT_ENGINE_ASSERT(grid->setVertex(c.pos, vertex3(0, 0, 0)), c.message);
    }
    // Tiles run from 0 to 1 each way, one less than points, so 2 is already outside here although
    // it is a valid point.
    const AccessCase tileCases[] = {
        {"fraction", CCPoint(0, 0.5f), kIntegers},
        {"column past the last tile", CCPoint(2, 0), kOutside},
        {"row past the last tile", CCPoint(1, 2), kOutside},
    };
    for (const AccessCase& c : tileCases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_ENGINE_ASSERT(tiled->tile(c.pos), c.message);
        EXPECT_ENGINE_ASSERT(tiled->originalTile(c.pos), c.message);
        EXPECT_ENGINE_ASSERT(tiled->setTile(c.pos, ccQuad3()), c.message);
    }
    // The last point and the last tile are inside.
    expectVertex(grid->vertex(CCPoint(2, 2)), 64, 64, 0);
    expectVertex(tiled->tile(CCPoint(1, 1)).tr, 64, 64, 0);
}

TEST_F(GridLayoutTest, BareGridBaseOperationsAssert)
{
    CCGridBase base;
    // Called on the bare base, these operations have to end in an assert instead of quietly doing
    // nothing.
    EXPECT_ENGINE_ASSERT(base.blit(), "");
    EXPECT_ENGINE_ASSERT(base.reuse(), "");
    EXPECT_ENGINE_ASSERT(base.calculateVertexPoints(), "");
}

class GridReuseTest : public GridGLTest
{
};

TEST_F(GridReuseTest, ReuseTakesTheCurrentPictureAsOriginalOnlyWhileCounted)
{
    CCGrid3D* grid = CCGrid3D::create(CCSize(1, 1));
    CCTiledGrid3D* tiled = CCTiledGrid3D::create(CCSize(1, 1));
    ASSERT_NE(nullptr, grid);
    ASSERT_NE(nullptr, tiled);
    // Both grids are moved off their original shape first; otherwise a reuse that copied nothing
    // would look the same as one that worked.
    grid->setVertex(CCPoint(1, 1), vertex3(10, 20, 30));
    ccQuad3 q = tiled->tile(CCPoint(0, 0));
    q.tr.z = 7;
    tiled->setTile(CCPoint(0, 0), q);

    // With the reuse counter at zero the calls must leave the originals alone. This has to be
    // tried before the counted reuse, after which current and original already agree.
    grid->reuse();
    tiled->reuse();
    expectVertex(grid->originalVertex(CCPoint(1, 1)), 64, 64, 0);
    EXPECT_FLOAT_EQ(0, tiled->originalTile(CCPoint(0, 0)).tr.z);

    // A count of 1 pays for one reuse: the current mesh becomes the original and the counter drops
    // back to 0.
    grid->setReuseGrid(1);
    tiled->setReuseGrid(1);
    grid->reuse();
    tiled->reuse();
    expectVertex(grid->originalVertex(CCPoint(1, 1)), 10, 20, 30);
    EXPECT_FLOAT_EQ(7, tiled->originalTile(CCPoint(0, 0)).tr.z);
    EXPECT_EQ(0, grid->getReuseGrid());
    EXPECT_EQ(0, tiled->getReuseGrid());
}

class GridDrawPassTest : public GridGLTest
{
};

TEST_F(GridDrawPassTest, DeactivatingRestoresTheDirectorsProjection)
{
    CCGrid3D* grid = CCGrid3D::create(CCSize(2, 2));
    ASSERT_NE(nullptr, grid);
    kmMat4 expected;
    kmGLGetMatrix(KM_GL_PROJECTION, &expected);

    grid->set2DProjection();
    kmGLMatrixMode(KM_GL_PROJECTION);
    // The identity replaces whatever set2DProjection loaded, so a match at the end can only come
    // from the setActive calls.
    kmGLLoadIdentity();
    grid->setActive(true);
    grid->setActive(false);

    kmMat4 restored;
    kmGLGetMatrix(KM_GL_PROJECTION, &restored);
    for (int k = 0; k < 16; ++k)
    {
        EXPECT_FLOAT_EQ(expected.mat[k], restored.mat[k]) << k;
    }
}

TEST_F(GridDrawPassTest, ADirtyCameraIsAppliedOnceAndThenLeftAlone)
{
    CCGrid3D* grid = CCGrid3D::create(CCSize(1, 1));
    ASSERT_NE(nullptr, grid);
    CCCamera* camera = node->getCamera();
    // Moves the eye to z = 1, which marks the camera dirty; the assert below makes sure that there
    // is something to apply.
    camera->setEyeXYZ(0, 0, 1);
    ASSERT_TRUE(camera->isDirty());

    grid->beforeDraw();
    grid->afterDraw(node);
    EXPECT_FALSE(camera->isDirty());

    kmMat4 applied;
    kmGLGetMatrix(KM_GL_MODELVIEW, &applied);
    // In a column-major matrix element 14 is the z translation. An eye at z = 1 shifts the world
    // by -1.
    EXPECT_FLOAT_EQ(-1, applied.mat[14]);

    // A clean camera adds nothing to the identity the restored 2D projection loads.
    grid->beforeDraw();
    grid->afterDraw(node);
    kmMat4 after;
    kmGLGetMatrix(KM_GL_MODELVIEW, &after);
    kmMat4 identity;
    kmMat4Identity(&identity);
    for (int k = 0; k < 16; ++k)
    {
        EXPECT_FLOAT_EQ(identity.mat[k], after.mat[k]) << k;
    }
}

TEST_F(GridDrawPassTest, TheCaptureBracketPutsBackTheFramebufferAndClearColour)
{
    CCGrid3D* grid = CCGrid3D::create(CCSize(1, 1));
    ASSERT_NE(nullptr, grid);
    // Three different channel values let a lost or swapped one show. They are set before
    // beforeDraw so that the bracket has them to put back.
    glClearColor(0.25f, 0.5f, 0.75f, 1.0f);
    GLint framebufferBefore = -1;
    // Read instead of taken to be 0, so the test also holds on a surface that draws into a
    // framebuffer object of its own.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebufferBefore);

    grid->beforeDraw();
    GLint capturing = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &capturing);
    // Shows that drawing really was redirected; without this, the equality after the bracket would
    // also pass for a bracket that does nothing.
    EXPECT_NE(framebufferBefore, capturing);
    grid->afterDraw(node);

    GLint framebufferAfter = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebufferAfter);
    EXPECT_EQ(framebufferBefore, framebufferAfter);
    GLfloat clear[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_FLOAT_EQ(0.25f, clear[0]);
    EXPECT_FLOAT_EQ(0.5f, clear[1]);
    EXPECT_FLOAT_EQ(0.75f, clear[2]);
}

namespace {

// Takes the place of the GL status query and reports an incomplete attachment for every target.
GLenum incompleteFramebuffer(GLenum)
{
    return GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT;
}

} // namespace

TEST_F(GridDrawPassTest, AFramebufferThatRefusesTheTextureAsserts)
{
    // Made while the real status query is still in place; it only supplies a valid texture.
    CCGrid3D* donor = CCGrid3D::create(CCSize(1, 1));
    ASSERT_NE(nullptr, donor);
    CCGLDispatch& dispatch = ccGLDispatch();
    const auto saved = dispatch.CheckFramebufferStatus;
    dispatch.CheckFramebufferStatus = incompleteFramebuffer;
    CCGrid3D* grid = new CCGrid3D();
    EXPECT_ENGINE_ASSERT(grid->initWithSize(CCSize(1, 1), donor->getTexture(), false),
                         "Frame Grabber: could not attach texture to framebuffer");
    // The dispatch table is shared, so the replaced entry would otherwise go on answering for
    // whatever runs next. The grid was never autoreleased, so the test drops its own reference
    // below.
    dispatch.CheckFramebufferStatus = saved;
    grid->release();
}
