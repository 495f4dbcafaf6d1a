// The yardstick for the batch-node benchmark: the same moving textured quads drawn
// by plain GL code with no engine objects, so the two figures show what the engine costs.
// Same surface, texture and its parameters, blending, shader precision, quad layout, motion,
// upload path and single draw call.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "BenchSurface.h"
#include "RawGLQuads.h"
#include "platform/CCGLDispatch.h"
#include "shaders/ccGLStateCache.h"

using namespace engine2d;

namespace {

using bench::kSurfaceWidth;
using bench::kSurfaceHeight;
const int kTextureSide = 16;
const float kQuadSide = 12;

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

// The same motion as the batch-node benchmark: each quad circles around its home point.
void writeQuad(bench::RawGLVertex* quad, int index, float time)
{
    const float homeX = static_cast<float>((index * 37) % kSurfaceWidth);
    const float homeY = static_cast<float>((index * 91) % kSurfaceHeight);
    const float angle = time * 2 + index * 0.1f;
    const float left = homeX + 20 * std::cos(angle) - kQuadSide / 2;
    const float bottom = homeY + 20 * std::sin(angle) - kQuadSide / 2;
    const float texSide = kQuadSide / kTextureSide;
    const bench::RawGLVertex corners[4] = {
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

void drawMovingQuadsWithRawGL(benchmark::State& state)
{
    if (!bench::sharedBenchSurface())
    {
        state.SkipWithError("no headless GLES2 context");
        return;
    }
    const int quadCount = static_cast<int>(state.range(0));
    glViewport(0, 0, kSurfaceWidth, kSurfaceHeight);
    bench::RawGLQuads quads(quadCount, kTextureSide);
    setOrthographicProjection(quads.program());
    std::vector<bench::RawGLVertex> vertices(quadCount * 4);
    const GLsizeiptr vertexBytes = static_cast<GLsizeiptr>(vertices.size() * sizeof(bench::RawGLVertex));

    bench::runFrames(state, [&](float time) {
        for (int i = 0; i < quadCount; i++)
        {
            writeQuad(&vertices[i * 4], i, time);
        }
        glClear(GL_COLOR_BUFFER_BIT);
        glBufferData(GL_ARRAY_BUFFER, vertexBytes, nullptr, GL_DYNAMIC_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, vertexBytes, vertices.data());
        quads.draw();
        glFinish();
    });

    // The engine's benchmarks that follow must find the GL in the state its cache assumes.
    quads.unbind();
    ccGLInvalidateStateCache();
}

} // namespace

BENCHMARK(drawMovingQuadsWithRawGL)->Arg(1000)->Arg(10000)->Iterations(bench::kTimedFrames)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
