/*
 * Sets up a continuous glowing ball at the window's centre as a preset laid over the quad particle
 * system.
 */
#include "particle_nodes/CCParticleSun.h"

#include "particle_nodes/CCParticlePresetValues.h"

NS_CC_BEGIN

namespace {

// The rate is 350 / 1 = 350 a second, with lives of 0.5 to 1.5 seconds. Additive blending is
// chosen before the texture is set, which keeps the opacity flag off.
const CCParticlePresetValues kValues = {
    350, -1, CCPoint(0, 0),
    20, 5, 0, 0, false, 0, 0,
    90, 360,
    { 0.5f, 0 }, { 0.5f, 0 }, true, { 0, 0 }, 0,
    1, 0.5f, 30, 10, -1,
    CCParticlePresetValues::kEmissionPerLife, 0,
    { 0.76f, 0.25f, 0.12f, 1 }, { 0, 0, 0, 0 }, { 0, 0, 0, 1 }, { 0, 0, 0, 0 },
    true, true,
};

} // namespace

CCParticleSun* CCParticleSun::create()
{
    CCParticleSun* system = new CCParticleSun();
    if (system->init())
    {
        system->autorelease();
        return system;
    }
    system->unscheduleUpdate();
    system->release();
    return nullptr;
}

bool CCParticleSun::init()
{
    return initWithTotalParticles(kValues.defaultParticleCount);
}

bool CCParticleSun::initWithTotalParticles(unsigned int numberOfParticles)
{
    if (!CCParticleSystemQuad::initWithTotalParticles(numberOfParticles))
    {
        return false;
    }
    ccApplyParticlePreset(this, kValues);
    return true;
}

NS_CC_END
