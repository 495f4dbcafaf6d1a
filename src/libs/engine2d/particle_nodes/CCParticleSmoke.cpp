/*
 * Sets up a continuous plume rising from the window's bottom edge as a preset laid over the quad
 * particle system.
 */
#include "particle_nodes/CCParticleSmoke.h"

#include "particle_nodes/CCParticlePresetValues.h"

NS_CC_BEGIN

namespace {

// Particles start within 20 points of the bottom centre and climb at 15 to 35 points a second. The
// rate is 200 / 4 = 50 a second. Tangential acceleration keeps the system's own value.
const CCParticlePresetValues kValues = {
    200, -1, CCPoint(0, 0),
    25, 10, 0, 0, false, 0, 0,
    90, 5,
    { 0.5f, 0 }, { 0, 0 }, true, { 0, 20 }, 0,
    4, 1, 60, 10, -1,
    CCParticlePresetValues::kEmissionPerLife, 0,
    { 0.8f, 0.8f, 0.8f, 1 }, { 0.02f, 0.02f, 0.02f, 0 }, { 0, 0, 0, 1 }, { 0, 0, 0, 0 },
    false, false,
};

} // namespace

CCParticleSmoke* CCParticleSmoke::create()
{
    CCParticleSmoke* system = new CCParticleSmoke();
    if (system->init())
    {
        system->autorelease();
        return system;
    }
    system->unscheduleUpdate();
    system->release();
    return nullptr;
}

bool CCParticleSmoke::init()
{
    return initWithTotalParticles(kValues.defaultParticleCount);
}

bool CCParticleSmoke::initWithTotalParticles(unsigned int numberOfParticles)
{
    if (!CCParticleSystemQuad::initWithTotalParticles(numberOfParticles))
    {
        return false;
    }
    ccApplyParticlePreset(this, kValues);
    return true;
}

NS_CC_END
