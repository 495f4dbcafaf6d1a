#ifndef BENCH_ROAD_RECORDEDFRAME_H
#define BENCH_ROAD_RECORDEDFRAME_H

#include <cstdint>
#include <vector>

#include "platform/CCGLDispatch.h"

namespace roadbench {

// A corner as the rasteriser gets it: the engine's transform already applied.
struct RecordedVertex
{
    float clip[4];
    uint8_t color[4];
    float texCoord[2];
};

// What a draw does to the stencil buffer and by it: clipping nodes mask with it.
struct StencilState
{
    bool test;
    GLenum function;
    GLint reference;
    GLuint valueMask;
    GLenum fail;
    GLenum depthFail;
    GLenum depthPass;
    GLuint writeMask;
};

// The fixed-function state a recorded draw ran with: its texture (0 for untextured),
// blending, whether it wrote colours (a clipping node's mask writes the stencil alone).
struct DrawState
{
    GLuint texture;
    bool blend;
    GLenum sourceFactor;
    GLenum destinationFactor;
    bool writesColor;
    StencilState stencil;
};

// Where a draw lands: the screen (texture 0) or the texture an off-screen pass draws into,
// with the viewport that maps the draw's clip space onto it.
struct DrawTarget
{
    GLuint texture;
    GLint viewport[4];
};

// One draw call of the frame, as triangles.
struct RecordedDraw
{
    DrawState state;
    DrawTarget target;
    GLint first;
    GLsizei count;
    double filledPixels;
};

// The triangles one frame drew, on the screen and in its off-screen passes, with the pixels
// they filled (every pixel rasterised, masks and passes included: each costs the rasteriser).
class RecordedFrame
{
public:
    void beginDraw(const DrawState& state, const DrawTarget& target);
    void addTriangle(const RecordedVertex (&corners)[3], double filledPixels);

    const std::vector<RecordedVertex>& vertices() const { return m_vertices; }
    const std::vector<RecordedDraw>& draws() const { return m_draws; }
    double filledPixels() const { return m_filledPixels; }

private:
    std::vector<RecordedVertex> m_vertices;
    std::vector<RecordedDraw> m_draws;
    double m_filledPixels = 0;
};

} // namespace roadbench

#endif
