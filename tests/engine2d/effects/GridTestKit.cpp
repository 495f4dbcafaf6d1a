/*
 * Prepares the window and node for the grid tests, reads a grid's mesh back in storage order, and
 * records the arrays of an indexed draw. DrawCapture replaces two entries of the GL dispatch
 * table: the attribute hook remembers where the arrays are, the draw hook then copies what they
 * hold, and both pass the call on to the saved functions. The hooks are plain functions, so they
 * share file-level state, and only one DrawCapture may be alive at a time.
 */
#include "GridTestKit.h"

#include <algorithm>

#include "DirectorWindow.h"
#include "EngineReset.h"
#include "base_nodes/CCNode.h"
#include "effects/CCGrid3D.h"
#include "effects/CCTiledGrid3D.h"
#include "platform/linux/CCDirectorCaller.h"
#include "shaders/CCGLProgram.h"

using namespace engine2d;

namespace gridtest {

void GridGLTest::SetUp()
{
    // If this leaves SetUp early, node is still null, which is why TearDown checks node and gl
    // separately.
    REQUIRE_HEADLESS_GL(gl);
    testkit::showDirectorOn(kSide, kSide);
    node = new CCNode();
    node->init();
}

void GridGLTest::TearDown()
{
    if (node)
    {
        // Released before the purge, while the engine and GL are still there for whatever the node
        // holds.
        node->release();
    }
    if (gl.ready())
    {
        testkit::purgeEngine();
        CCDirectorCaller::destroy();
    }
}

std::vector<ccVertex3F> vertices(CCGrid3D* grid)
{
    std::vector<ccVertex3F> out;
    const unsigned int w = static_cast<unsigned int>(grid->getGridSize().width);
    const unsigned int h = static_cast<unsigned int>(grid->getGridSize().height);
    // Inclusive bounds, because w cells have w + 1 points: a 2 x 1 grid gives 3 * 2 = 6 vertices.
    // The tiles below use exclusive bounds.
    for (unsigned int i = 0; i <= w; ++i)
    {
        for (unsigned int j = 0; j <= h; ++j)
        {
            out.push_back(grid->vertex(CCPoint(i, j)));
        }
    }
    return out;
}

std::vector<ccQuad3> tiles(CCTiledGrid3D* grid)
{
    std::vector<ccQuad3> out;
    const unsigned int w = static_cast<unsigned int>(grid->getGridSize().width);
    const unsigned int h = static_cast<unsigned int>(grid->getGridSize().height);
    for (unsigned int i = 0; i < w; ++i)
    {
        for (unsigned int j = 0; j < h; ++j)
        {
            out.push_back(grid->tile(CCPoint(i, j)));
        }
    }
    return out;
}

namespace {

DrawCapture* s_capture = nullptr;
const float* s_positions = nullptr;
const float* s_texCoords = nullptr;
CCGLDispatch s_saved;

void captureAttribute(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                      const void* pointer)
{
    if (index == kCCVertexAttrib_Position)
    {
        // Only the address is kept; the floats are read at the draw, so the array has to live
        // until then.
        s_positions = static_cast<const float*>(pointer);
    }
    else if (index == kCCVertexAttrib_TexCoords)
    {
        s_texCoords = static_cast<const float*>(pointer);
    }
    s_saved.VertexAttribPointer(index, size, type, normalized, stride, pointer);
}

void captureDraw(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    // Reads the indices as 16-bit values in client memory, so the draw must not use a bound
    // element buffer. The attribute arrays are likewise read as tightly packed floats.
    const GLushort* first = static_cast<const GLushort*>(indices);
    s_capture->indices.assign(first, first + count);
    // The highest index plus one: 0, 2, 1, 2, 3, 1 gives 4 vertices, so 12 position floats and 8
    // texture floats. An empty draw must skip max_element, whose result could not be dereferenced.
    const size_t vertexCount = count ? *std::max_element(first, first + count) + 1u : 0u;
    s_capture->positions.assign(s_positions, s_positions + vertexCount * 3);
    s_capture->texCoords.assign(s_texCoords, s_texCoords + vertexCount * 2);
    s_saved.DrawElements(mode, count, type, indices);
}

} // namespace

DrawCapture::DrawCapture()
{
    // Saved before the hooks go in. A second capture made now would save the hooks themselves, and
    // they would then call themselves without end.
    s_saved = ccGLDispatch();
    s_capture = this;
    ccGLDispatch().VertexAttribPointer = captureAttribute;
    ccGLDispatch().DrawElements = captureDraw;
}

DrawCapture::~DrawCapture()
{
    // Puts back only the two hooked entries, so other changes made to the table in the meantime
    // stay.
    ccGLDispatch().VertexAttribPointer = s_saved.VertexAttribPointer;
    ccGLDispatch().DrawElements = s_saved.DrawElements;
    s_capture = nullptr;
}

} // namespace gridtest
