#ifndef BENCH_RAWGLQUADS_H
#define BENCH_RAWGLQUADS_H

#include <cstdint>
#include <initializer_list>

// The benchmark's floors call GL through the engine's dispatch table, as the engine itself
// does, so the two figures of a ratio pay the same per call. The start-up floor program
// (raw_gl_frame) calls the driver directly, so that it carries nothing of the engine.
#ifdef BENCH_GL_DIRECT
#include <GLES2/gl2.h>
#else
#include "platform/CCGLDispatch.h"
#endif

namespace bench {

// One corner of a tinted, textured quad, laid out as the engine's sprite batch lays it out.
struct RawGLVertex
{
    float x, y, z;
    uint8_t r, g, b, a;
    float u, v;
};

// The raw GL floors' shared drawing: quads of RawGLVertex corners, two triangles each, drawn
// by one program from one white texture and one vertex and index buffer in a single call,
// with no engine objects in the way. The GL objects live as long as this.
class RawGLQuads
{
public:
    // Compiles the two shaders and links them into a program, binding the named attributes
    // to locations 0, 1, ... in order, so no location needs to be asked for.
    static GLuint linkProgram(const char* vertexShader, const char* fragmentShader,
                              std::initializer_list<const char*> attributes);

    // Readies the current viewport for quadCount quads as the engine draws sprites: the quad
    // program in use, a textureSide square texture bound to unit 0, alpha blending on, the
    // index buffer filled, and the vertex buffer bound and empty with the vertex layout
    // pointed at it: the caller fills it.
    RawGLQuads(int quadCount, int textureSide);
    ~RawGLQuads();
    RawGLQuads(const RawGLQuads&) = delete;
    RawGLQuads& operator=(const RawGLQuads&) = delete;

    // Position, colour and texture coordinate at locations 0 to 2, the projection in
    // "u_projection", the texture in "u_texture": the caller sets both uniforms.
    GLuint program() const { return m_program; }

    // Draws every quad from the bound buffers.
    void draw() const;

    // Disables the layout, unbinds both buffers and the program, for the engine's GL state cache.
    void unbind() const;

private:
    // Fills the index buffer and binds the empty vertex buffer with the layout pointed at it.
    void makeBuffers(int quadCount);

    GLuint m_program = 0;
    GLuint m_texture = 0;
    GLuint m_buffers[2] = {};
    GLsizei m_indexCount = 0;
};

} // namespace bench

#endif
