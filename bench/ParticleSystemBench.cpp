// How long one frame takes when 5,000 live particles are stepped and drawn: emission, motion
// in gravity mode with radial and tangential acceleration, colour, size and spin changes,
// and the quads written, uploaded and drawn, on the headless surface. Particles live two
// seconds and are replaced at once, so about 40 die and are emitted every frame. Measured
// once with the system drawing itself and once inside a particle batch node.

#include <benchmark/benchmark.h>

#include "BenchSurface.h"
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

const unsigned int kParticles = 5000;
const float kLife = 2;
// Far above what deaths need, so every frame starts full.
const float kEmissionRate = 100000;
const int kWarmUpFrames = 10;
const float kFrameStep = 1.0f / 60;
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
    system->setPosVar(ccp(40, 40));
    system->setGravity(ccp(0, -60));
    system->setSpeed(120);
    system->setSpeedVar(60);
    system->setRadialAccel(-20);
    system->setTangentialAccel(30);
    system->setTangentialAccelVar(10);
    system->setAngle(90);
    system->setAngleVar(180);
    system->setLife(kLife);
    system->setLifeVar(0);
    system->setStartSize(16);
    system->setStartSizeVar(4);
    system->setEndSize(4);
    system->setStartSpin(0);
    system->setEndSpin(360);
    system->setStartColor({1, 0.6f, 0.2f, 1});
    system->setStartColorVar({0, 0.2f, 0.2f, 0});
    system->setEndColor({0.2f, 0.2f, 1, 0.2f});
    system->setEndColorVar({0, 0, 0, 0});
    system->setEmissionRate(kEmissionRate);
    return system;
}

// Steps the system and draws the node (the system itself or its batch node) each frame.
void runFrames(benchmark::State& state, CCParticleSystemQuad* system, CCNode* drawn)
{
    for (int i = 0; i < kWarmUpFrames; i++)
    {
        system->update(kFrameStep);
    }
    double liveParticles = 0;
    for (auto _ : state)
    {
        system->update(kFrameStep);
        liveParticles += system->getParticleCount();
        glClear(GL_COLOR_BUFFER_BIT);
        drawn->visit();
        glFinish();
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
