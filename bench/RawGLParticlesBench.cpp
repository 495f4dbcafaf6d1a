// The yardstick for the particle benchmark: the same fountain stepped by a plain loop over a
// plain array and its quads written, uploaded and drawn by plain GL code, with no engine
// objects, so the two figures show what the particle system costs. Same emission, motion,
// colour, size and spin arithmetic and the same random draws, quad layout, upload of the
// whole quad buffer and single draw call.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "BenchSurface.h"
#include "ParticleFountain.h"
#include "RawGLQuads.h"
#include "platform/CCGLDispatch.h"
#include "shaders/ccGLStateCache.h"

using namespace engine2d;

namespace {

using namespace bench::fountain;
using bench::kSurfaceWidth;
using bench::kSurfaceHeight;
const int kTextureSide = 32;
const float kDegreesToRadians = 0.017453292f;

struct Particle
{
    float x, y;
    float dirX, dirY;
    float radialAccel, tangentialAccel;
    float colour[4];
    float deltaColour[4];
    float size, deltaSize;
    float rotation, deltaRotation;
    float timeToLive;
};

float spread(float base, float variance)
{
    return base + variance * (2.0f * (static_cast<float>(std::rand()) / 2147483648.0f) - 1.0f);
}

float clampToUnit(float value)
{
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

float positiveOrZero(float value)
{
    return value > 0.0f ? value : 0.0f;
}

uint8_t colourByte(float channel)
{
    const float scaled = channel * 255.0f;
    if (!(scaled > 0.0f))
    {
        return 0;
    }
    return scaled >= 255.0f ? 255 : static_cast<uint8_t>(scaled);
}

void emit(Particle* p)
{
    p->timeToLive = positiveOrZero(spread(kLife, 0));
    p->x = spread(0, kPosVar);
    p->y = spread(0, kPosVar);
    float start[4];
    float end[4];
    for (int c = 0; c < 4; c++)
    {
        start[c] = clampToUnit(spread(kStartColor[c], kStartColorVar[c]));
    }
    for (int c = 0; c < 4; c++)
    {
        end[c] = clampToUnit(spread(kEndColor[c], 0));
    }
    for (int c = 0; c < 4; c++)
    {
        p->colour[c] = start[c];
        p->deltaColour[c] = (end[c] - start[c]) / p->timeToLive;
    }
    p->size = positiveOrZero(spread(kStartSize, kStartSizeVar));
    p->deltaSize = (positiveOrZero(spread(kEndSize, 0)) - p->size) / p->timeToLive;
    const float startSpin = spread(0, 0);
    p->rotation = startSpin;
    p->deltaRotation = (spread(kEndSpin, 0) - startSpin) / p->timeToLive;
    const float angle = spread(kAngle, kAngleVar) * kDegreesToRadians;
    const float speed = spread(kSpeed, kSpeedVar);
    p->dirX = cosf(angle) * speed;
    p->dirY = sinf(angle) * speed;
    p->radialAccel = spread(kRadialAccel, 0);
    p->tangentialAccel = spread(kTangentialAccel, kTangentialAccelVar);
}

void advance(Particle* p, float dt)
{
    float radialX = 0;
    float radialY = 0;
    if (p->x != 0 || p->y != 0)
    {
        const float length = sqrtf(p->x * p->x + p->y * p->y);
        radialX = p->x / length;
        radialY = p->y / length;
    }
    const float accelX = radialX * p->radialAccel - radialY * p->tangentialAccel;
    const float accelY = radialY * p->radialAccel + radialX * p->tangentialAccel + kGravityY;
    p->dirX += accelX * dt;
    p->dirY += accelY * dt;
    p->x += p->dirX * dt;
    p->y += p->dirY * dt;
    for (int c = 0; c < 4; c++)
    {
        p->colour[c] += p->deltaColour[c] * dt;
    }
    p->size = positiveOrZero(p->size + p->deltaSize * dt);
    p->rotation += p->deltaRotation * dt;
}

// Corners in the engine's quad order (top left, bottom left, top right, bottom right), the
// colour premultiplied as the engine does for a premultiplied texture.
void writeQuad(bench::RawGLVertex* quad, const Particle& p, float centreX, float centreY)
{
    const float alpha = p.colour[3];
    const uint8_t r = colourByte(p.colour[0] * alpha);
    const uint8_t g = colourByte(p.colour[1] * alpha);
    const uint8_t b = colourByte(p.colour[2] * alpha);
    const uint8_t a = colourByte(alpha);
    const float half = p.size / 2;
    const float x = p.x + centreX;
    const float y = p.y + centreY;
    const float angle = -p.rotation * kDegreesToRadians;
    const float c = cosf(angle);
    const float s = sinf(angle);
    const float corners[4][2] = {
        {-half * c - half * s + x, -half * s + half * c + y},
        {-half * c + half * s + x, -half * s - half * c + y},
        {half * c - half * s + x, half * s + half * c + y},
        {half * c + half * s + x, half * s - half * c + y},
    };
    for (int corner = 0; corner < 4; corner++)
    {
        quad[corner].x = corners[corner][0];
        quad[corner].y = corners[corner][1];
        quad[corner].r = r;
        quad[corner].g = g;
        quad[corner].b = b;
        quad[corner].a = a;
    }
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

std::vector<bench::RawGLVertex> texturedQuads()
{
    std::vector<bench::RawGLVertex> vertices(kParticles * 4, bench::RawGLVertex{0, 0, 0, 0, 0, 0, 0, 0, 0});
    for (unsigned int i = 0; i < kParticles; i++)
    {
        bench::RawGLVertex* quad = &vertices[i * 4];
        quad[0].v = 0;
        quad[1].v = 1;
        quad[2].u = 1;
        quad[3].u = 1;
        quad[3].v = 1;
    }
    return vertices;
}

class RawFountain
{
public:
    RawFountain()
        : m_particles(kParticles)
        , m_vertices(texturedQuads())
    {
    }

    // Emits to replace the dead, then steps each live particle and writes its quad; a dead
    // one takes the last live one's place, as in the engine.
    void step(float dt)
    {
        while (m_count < kParticles)
        {
            emit(&m_particles[m_count++]);
        }
        unsigned int index = 0;
        while (index < m_count)
        {
            Particle& p = m_particles[index];
            p.timeToLive -= dt;
            if (p.timeToLive > 0)
            {
                advance(&p, dt);
                writeQuad(&m_vertices[index * 4], p, kSurfaceWidth / 2.0f, kSurfaceHeight / 2.0f);
                ++index;
            }
            else
            {
                p = m_particles[--m_count];
            }
        }
    }

    const bench::RawGLVertex* vertices() const { return m_vertices.data(); }
    GLsizeiptr bytes() const { return static_cast<GLsizeiptr>(m_vertices.size() * sizeof(bench::RawGLVertex)); }
    unsigned int count() const { return m_count; }

private:
    std::vector<Particle> m_particles;
    std::vector<bench::RawGLVertex> m_vertices;
    unsigned int m_count = 0;
};

// Out of line for the same instruction count as the engine's frame
// (valgrind --tool=callgrind --toggle-collect='*drawRawParticleFrame*').
__attribute__((noinline)) void drawRawParticleFrame(RawFountain* fountain)
{
    fountain->step(kFrameStep);
    glClear(GL_COLOR_BUFFER_BIT);
    glBufferSubData(GL_ARRAY_BUFFER, 0, fountain->bytes(), fountain->vertices());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(fountain->count() * 6), GL_UNSIGNED_SHORT, nullptr);
    glFinish();
}

void stepAndDrawParticlesWithRawGL(benchmark::State& state)
{
    if (!bench::sharedBenchSurface())
    {
        state.SkipWithError("no headless GLES2 context");
        return;
    }
    glViewport(0, 0, kSurfaceWidth, kSurfaceHeight);
    bench::RawGLQuads quads(static_cast<int>(kParticles), kTextureSide);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    setOrthographicProjection(quads.program());
    RawFountain fountain;
    glBufferData(GL_ARRAY_BUFFER, fountain.bytes(), fountain.vertices(), GL_DYNAMIC_DRAW);
    for (int i = 0; i < kWarmUpFrames; i++)
    {
        drawRawParticleFrame(&fountain);
    }
    double liveParticles = 0;
    for (auto _ : state)
    {
        drawRawParticleFrame(&fountain);
        liveParticles += fountain.count();
    }
    state.counters["live"] = benchmark::Counter(liveParticles, benchmark::Counter::kAvgIterations);
    if (!bench::frameShowsSomething())
    {
        state.SkipWithError("the last frame drew nothing");
    }
    // The engine's benchmarks that follow must find the GL in the state its cache assumes.
    quads.unbind();
    ccGLInvalidateStateCache();
}

} // namespace

BENCHMARK(stepAndDrawParticlesWithRawGL)->Unit(benchmark::kMillisecond)->UseRealTime();
