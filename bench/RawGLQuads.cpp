/*
 * Draws many tinted quads with plain GL in one indexed call. Construction links the program,
 * creates the texture and hands over to makeBuffers, which uploads the indices and leaves a vertex
 * buffer bound without storage. The caller must then upload four vertices per quad and set the
 * uniforms before draw, which binds nothing itself and relies on the current program, texture and
 * buffers. The same GL context must be current from construction to destruction.
 */
#include "RawGLQuads.h"

#include <cstddef>
#include <vector>

#ifndef BENCH_GL_DIRECT
using namespace engine2d;
#endif

namespace bench {

namespace {

const char kQuadVertexShader[] =
    "attribute vec4 a_position;\n"
    "attribute vec4 a_color;\n"
    "attribute vec2 a_texCoord;\n"
    "uniform mat4 u_projection;\n"
    "varying lowp vec4 v_color;\n"
    "varying mediump vec2 v_texCoord;\n"
    "void main() {\n"
    "    gl_Position = u_projection * a_position;\n"
    "    v_color = a_color;\n"
    "    v_texCoord = a_texCoord;\n"
    "}\n";

// The engine's own shader precision, so the floor does the same per-pixel work.
const char kQuadFragmentShader[] =
    "precision lowp float;\n"
    "varying lowp vec4 v_color;\n"
    "varying mediump vec2 v_texCoord;\n"
    "uniform sampler2D u_texture;\n"
    "void main() {\n"
    "    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);\n"
    "}\n";

GLuint compileShader(GLenum type, const char* source)
{
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// Each quad's corners 0 to 3 as two triangles, the order the engine's sprite batch uses.
std::vector<GLushort> quadIndices(int quadCount)
{
    std::vector<GLushort> indices;
    for (int i = 0; i < quadCount; i++)
    {
        // Indices are 16 bits wide, so quadCount must not exceed 16,384: the last quad's base is
        // then 65,532 and its last corner 65,535. Beyond that the cast wraps round to the first
        // vertices. A count of zero gives an empty list.
        const GLushort base = static_cast<GLushort>(i * 4);
        // Both triangles wind the same way; quad 1 gives 4, 5, 6 and 7, 6, 5.
        for (GLushort corner : {0, 1, 2, 3, 2, 1})
        {
            indices.push_back(static_cast<GLushort>(base + corner));
        }
    }
    return indices;
}

// Each pointer call records the buffer bound to GL_ARRAY_BUFFER at that moment, so the vertex
// buffer must be bound first. The stride is 24 bytes, with offsets 0, 12 and 16.
void bindVertexLayout()
{
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(RawGLVertex),
                          reinterpret_cast<void*>(offsetof(RawGLVertex, x)));
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(RawGLVertex),
                          reinterpret_cast<void*>(offsetof(RawGLVertex, r)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(RawGLVertex),
                          reinterpret_cast<void*>(offsetof(RawGLVertex, u)));
}

// Opaque white, so that the quads show their tint alone.
GLuint createWhiteTexture(int side)
{
    std::vector<unsigned char> pixels(static_cast<size_t>(side * side * 4), 0xFF);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // No mipmaps are uploaded, and the default minifying filter would need them, leaving the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return texture;
}

} // namespace

GLuint RawGLQuads::linkProgram(const char* vertexShader, const char* fragmentShader,
                               std::initializer_list<const char*> attributes)
{
    GLuint program = glCreateProgram();
    glAttachShader(program, compileShader(GL_VERTEX_SHADER, vertexShader));
    glAttachShader(program, compileShader(GL_FRAGMENT_SHADER, fragmentShader));
    GLuint location = 0;
    for (const char* attribute : attributes)
    {
        // Bindings take effect only at the next link, so this loop has to run before
        // glLinkProgram.
        glBindAttribLocation(program, location++, attribute);
    }
    glLinkProgram(program);
    return program;
}

RawGLQuads::RawGLQuads(int quadCount, int textureSide)
    : m_program(linkProgram(kQuadVertexShader, kQuadFragmentShader, {"a_position", "a_color", "a_texCoord"}))
{
    glUseProgram(m_program);
    // The texture is bound to whichever unit is active, so unit 0 is selected first.
    glActiveTexture(GL_TEXTURE0);
    m_texture = createWhiteTexture(textureSide);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    makeBuffers(quadCount);
}

RawGLQuads::~RawGLQuads()
{
    glDeleteBuffers(2, m_buffers);
    glDeleteTextures(1, &m_texture);
    glDeleteProgram(m_program);
}

void RawGLQuads::makeBuffers(int quadCount)
{
    const std::vector<GLushort> indices = quadIndices(quadCount);
    m_indexCount = static_cast<GLsizei>(indices.size());
    glGenBuffers(2, m_buffers);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, m_buffers[0]);
    bindVertexLayout();
}

void RawGLQuads::draw() const
{
    // With an index buffer bound, the last argument is a byte offset, so nullptr means its start.
    glDrawElements(GL_TRIANGLES, m_indexCount, GL_UNSIGNED_SHORT, nullptr);
}

void RawGLQuads::unbind() const
{
    for (GLuint attribute = 0; attribute < 3; attribute++)
    {
        glDisableVertexAttribArray(attribute);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glUseProgram(0);
}

} // namespace bench
