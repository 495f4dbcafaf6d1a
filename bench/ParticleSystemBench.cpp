// How long one frame takes when 5,000 live particles are stepped and drawn: emission, motion
// in gravity mode with radial and tangential acceleration, colour, size and spin changes,
// and the quads written, uploaded and drawn, on the headless surface. Particles live two
// seconds and are replaced at once, so about 40 die and are emitted every frame. Measured
// once with the system drawing itself and once inside a particle batch node.

#include <benchmark/benchmark.h>

#include "BenchSurface.h"
#include "ParticleFountain.h"
#include "CCConfiguration.h"
#include "CCDirector.h"
#include "cocoa/CCPoolManager.h"
#include "particle_nodes/CCParticleBatchNode.h"
#include "particle_nodes/CCParticleDefaultTexture.h"
#include "particle_nodes/CCParticleSystemQuad.h"
#include "platform/CCGLDispatch.h"
#include "shaders/ccGLStateCache.h"
#include "support/CCPointExtension.h"

using namespace engine2d;

namespace {

using namespace bench::fountain;
using bench::kSurfaceWidth;
using bench::kSurfaceHeight;

CCParticleSystemQuad* createFountain()
{
    CCParticleSystemQuad* system = new CCParticleSystemQuad();
    system->initWithTotalParticles(kParticles);
    system->autorelease();
    system->setTexture(ccParticleDefaultTexture());
    system->setDuration(kCCParticleDurationInfinity);
    system->setPosition(ccp(kSurfaceWidth / 2.0f, kSurfaceHeight / 2.0f));
    system->setPosVar(ccp(kPosVar, kPosVar));
    system->setGravity(ccp(0, kGravityY));
    system->setSpeed(kSpeed);
    system->setSpeedVar(kSpeedVar);
    system->setRadialAccel(kRadialAccel);
    system->setTangentialAccel(kTangentialAccel);
    system->setTangentialAccelVar(kTangentialAccelVar);
    system->setAngle(kAngle);
    system->setAngleVar(kAngleVar);
    system->setLife(kLife);
    system->setLifeVar(0);
    system->setStartSize(kStartSize);
    system->setStartSizeVar(kStartSizeVar);
    system->setEndSize(kEndSize);
    system->setStartSpin(0);
    system->setEndSpin(kEndSpin);
    system->setStartColor({kStartColor[0], kStartColor[1], kStartColor[2], kStartColor[3]});
    system->setStartColorVar({kStartColorVar[0], kStartColorVar[1], kStartColorVar[2], kStartColorVar[3]});
    system->setEndColor({kEndColor[0], kEndColor[1], kEndColor[2], kEndColor[3]});
    system->setEndColorVar({0, 0, 0, 0});
    system->setEmissionRate(kEmissionRate);
    return system;
}

// One frame: the system stepped and the node (the system itself or its batch node) drawn.
// Kept out of line so that an instruction count can be taken of the frame alone
// (valgrind --tool=callgrind --toggle-collect='*drawParticleFrame*').
__attribute__((noinline)) void drawParticleFrame(CCParticleSystemQuad* system, CCNode* drawn)
{
    system->update(kFrameStep);
    glClear(GL_COLOR_BUFFER_BIT);
    drawn->visit();
    glFinish();
}

void runFrames(benchmark::State& state, CCParticleSystemQuad* system, CCNode* drawn)
{
    // Drawn as well as stepped, so that the driver's first-draw work stays out of the timing.
    for (int i = 0; i < kWarmUpFrames; i++)
    {
        drawParticleFrame(system, drawn);
    }
    double liveParticles = 0;
    for (auto _ : state)
    {
        drawParticleFrame(system, drawn);
        liveParticles += system->getParticleCount();
    }
    state.counters["live"] = benchmark::Counter(liveParticles, benchmark::Counter::kAvgIterations);
    if (!bench::frameShowsSomething())
    {
        state.SkipWithError("the last frame drew nothing");
    }
}

bool beginRun(benchmark::State& state)
{
    if (!bench::sharedBenchSurface())
    {
        state.SkipWithError("no headless GLES2 context");
        return false;
    }
    CCConfiguration::sharedConfiguration()->gatherGPUInfo();
    CCPoolManager::sharedPoolManager()->push();
    bench::setSurfaceProjection();
    return true;
}

void endRun(CCParticleSystemQuad* system)
{
    system->unscheduleUpdate();
    CCPoolManager::sharedPoolManager()->pop();
}

void stepAndDrawAlone(benchmark::State& state)
{
    if (!beginRun(state))
    {
        return;
    }
    CCParticleSystemQuad* system = createFountain();
    runFrames(state, system, system);
    endRun(system);
}

void stepAndDrawBatched(benchmark::State& state)
{
    if (!beginRun(state))
    {
        return;
    }
    CCParticleSystemQuad* system = createFountain();
    CCParticleBatchNode* batch = CCParticleBatchNode::createWithTexture(system->getTexture(), kParticles);
    batch->addChild(system);
    runFrames(state, system, batch);
    batch->removeChild(system, true);
    endRun(system);
}

} // namespace

BENCHMARK(stepAndDrawAlone)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(stepAndDrawBatched)->Unit(benchmark::kMillisecond)->UseRealTime();
