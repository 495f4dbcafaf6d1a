#ifndef TESTS_ENGINE2D_EFFECTS_GRIDTESTKIT_H
#define TESTS_ENGINE2D_EFFECTS_GRIDTESTKIT_H

#include <gtest/gtest.h>

#include <vector>

#include "HeadlessGL.h"
#include "ccTypes.h"
#include "platform/CCGLDispatch.h"

namespace engine2d {
class CCGrid3D;
class CCTiledGrid3D;
class CCNode;
}

namespace gridtest {

// Grid tests run on a 64 x 64 headless surface shown as a 64 x 64-point window in a 2D
// projection, one pixel a point, so a grid's texture is 64 x 64 and its mesh spans the
// surface.
const int kSide = 64;

class GridGLTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A plain node the test owns until TearDown.
    engine2d::CCNode* node = nullptr;
    testkit::HeadlessGL gl{kSide, kSide};
};

// All current vertices of a 3D grid, point (i, j) at i * (rows + 1) + j.
std::vector<engine2d::ccVertex3F> vertices(engine2d::CCGrid3D* grid);
// All current tiles of a tiled grid, tile (i, j) at i * rows + j.
std::vector<engine2d::ccQuad3> tiles(engine2d::CCTiledGrid3D* grid);

// What the next indexed draw sends to GL: its indices and the position and texture
// coordinates of every vertex they name. Restores the GL table when it goes.
class DrawCapture
{
public:
    DrawCapture();
    ~DrawCapture();
    DrawCapture(const DrawCapture&) = delete;
    DrawCapture& operator=(const DrawCapture&) = delete;

    std::vector<GLushort> indices;
    std::vector<float> positions;   // three floats a vertex
    std::vector<float> texCoords;   // two floats a vertex
};

} // namespace gridtest

#endif
