// The yardstick for the batch-node benchmark: the same moving textured quads drawn
// by plain GL code with no engine objects, so the two figures show what the engine costs.
// Same surface, texture and its parameters, blending, shader precision, quad layout, motion,
// upload path and single draw call.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "BenchSurface.h"
#include "platform/CCGLDispatch.h"

using namespace engine2d;

namespace {

using bench::kSurfaceWidth;
using bench::kSurfaceHeight;
const int kTextureSide = 16;
const float kQuadSide = 12;

struct Vertex
{
    float x, y, z;
    uint8_t r, g, b, a;
    float u, v;
};

const char kVertexShader[] =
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

const char kFragmentShader[] =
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

GLuint createProgram()
{
    GLuint program = glCreateProgram();
    glAttachShader(program, compileShader(GL_VERTEX_SHADER, kVertexShader));
    glAttachShader(program, compileShader(GL_FRAGMENT_SHADER, kFragmentShader));
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_color");
    glBindAttribLocation(program, 2, "a_texCoord");
    glLinkProgram(program);
    return program;
}

GLuint createTexture()
{
    std::vector<unsigned char> pixels(kTextureSide * kTextureSide * 4, 0xFF);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kTextureSide, kTextureSide, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    return texture;
}

void setOrthographicProjection(GLuint program)
{
    const float m[16] = {
        2.0f / kSurfaceWidth, 0, 0, 0,
        0, 2.0f / kSurfaceHeight, 0, 0,
        0, 0, -1.0f / 1024, 0,
        -1, -1, 0, 1,
    };
    glUniformMatrix4fv(glGetUniformLocation(program, "u_projection"), 1, GL_FALSE, m);
    glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
}

std::vector<GLushort> quadIndices(int quadCount)
{
    std::vector<GLushort> indices;
    for (int i = 0; i < quadCount; i++)
    {
        const GLushort base = static_cast<GLushort>(i * 4);
        for (GLushort corner : {0, 1, 2, 3, 2, 1})
        {
            indices.push_back(static_cast<GLushort>(base + corner));
        }
    }
    return indices;
}

// The same motion as the batch-node benchmark: each quad circles around its home point.
void writeQuad(Vertex* quad, int index, float time)
{
    const float homeX = static_cast<float>((index * 37) % kSurfaceWidth);
    const float homeY = static_cast<float>((index * 91) % kSurfaceHeight);
    const float angle = time * 2 + index * 0.1f;
    const float left = homeX + 20 * std::cos(angle) - kQuadSide / 2;
    const float bottom = homeY + 20 * std::sin(angle) - kQuadSide / 2;
    const float texSide = kQuadSide / kTextureSide;
    const Vertex corners[4] = {
        {left, bottom + kQuadSide, 0, 255, 255, 255, 255, 0, 0},
        {left, bottom, 0, 255, 255, 255, 255, 0, texSide},
        {left + kQuadSide, bottom + kQuadSide, 0, 255, 255, 255, 255, texSide, 0},
        {left + kQuadSide, bottom, 0, 255, 255, 255, 255, texSide, texSide},
    };
    for (int corner = 0; corner < 4; corner++)
    {
        quad[corner] = corners[corner];
    }
}

void bindVertexLayout()
{
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, r)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
}

void drawMovingQuadsWithRawGL(benchmark::State& state)
{
    if (!bench::sharedBenchSurface())
    {
        state.SkipWithError("no headless GLES2 context");
        return;
    }
    glViewport(0, 0, kSurfaceWidth, kSurfaceHeight);
    GLuint program = createProgram();
    glUseProgram(program);
    setOrthographicProjection(program);
    GLuint texture = createTexture();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    const int quadCount = static_cast<int>(state.range(0));
    GLuint buffers[2];
    glGenBuffers(2, buffers);
    const std::vector<GLushort> indices = quadIndices(quadCount);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(GLushort), indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    std::vector<Vertex> vertices(quadCount * 4);
    const GLsizeiptr vertexBytes = static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex));
    bindVertexLayout();

    bench::runFrames(state, [&](float time) {
        for (int i = 0; i < quadCount; i++)
        {
            writeQuad(&vertices[i * 4], i, time);
        }
        glClear(GL_COLOR_BUFFER_BIT);
        glBufferData(GL_ARRAY_BUFFER, vertexBytes, nullptr, GL_DYNAMIC_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, vertexBytes, vertices.data());
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT, nullptr);
        glFinish();
    });

    glDeleteBuffers(2, buffers);
    glDeleteTextures(1, &texture);
    glDeleteProgram(program);
}

} // namespace

BENCHMARK(drawMovingQuadsWithRawGL)->Arg(1000)->Arg(10000)->Iterations(bench::kTimedFrames)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
