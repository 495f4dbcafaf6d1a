/*
 * Sets up a continuous flame near the bottom of the window as a preset laid over the quad particle
 * system.
 */
#include "particle_nodes/CCParticleFire.h"

#include "particle_nodes/CCParticlePresetValues.h"

NS_CC_BEGIN

namespace {

// The emitter sits 60 points above the bottom edge whatever the window's height, and particles
// start within 40 points sideways and 20 vertically. The rate is 250 / 3, about 83 a second.
const CCParticlePresetValues kValues = {
    250, -1, CCPoint(0, 0),
    60, 20, 0, 0, false, 0, 0,
    90, 10,
    { 0.5f, 0 }, { 0, 60 }, true, { 0, 40 }, 20,
    3, 0.25f, 54, 10, -1,
    CCParticlePresetValues::kEmissionPerLife, 0,
    { 0.76f, 0.25f, 0.12f, 1 }, { 0, 0, 0, 0 }, { 0, 0, 0, 1 }, { 0, 0, 0, 0 },
    true, false,
};

} // namespace

CCParticleFire* CCParticleFire::create()
{
    CCParticleFire* system = new CCParticleFire();
    if (system->init())
    {
        system->autorelease();
        return system;
    }
    system->unscheduleUpdate();
    system->release();
    return nullptr;
}

bool CCParticleFire::init()
{
    return initWithTotalParticles(kValues.defaultParticleCount);
}

bool CCParticleFire::initWithTotalParticles(unsigned int numberOfParticles)
{
    if (!CCParticleSystemQuad::initWithTotalParticles(numberOfParticles))
    {
        return false;
    }
    ccApplyParticlePreset(this, kValues);
    return true;
}

NS_CC_END
