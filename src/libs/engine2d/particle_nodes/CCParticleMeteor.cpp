/*
 * Sets up a continuous trail streaming from the window's centre as a preset laid over the quad
 * particle system.
 */
#include "particle_nodes/CCParticleMeteor.h"

#include "particle_nodes/CCParticlePresetValues.h"

NS_CC_BEGIN

namespace {

// Speed is only 10 to 20 points a second in any direction, so gravity of (-200, 200) soon
// dominates and carries particles up and left. The rate is 150 / 2 = 75 a second.
const CCParticlePresetValues kValues = {
    150, -1, CCPoint(-200, 200),
    15, 5, 0, 0, true, 0, 0,
    90, 360,
    { 0.5f, 0 }, { 0.5f, 0 }, true, { 0, 0 }, 0,
    2, 1, 60, 10, -1,
    CCParticlePresetValues::kEmissionPerLife, 0,
    { 0.2f, 0.4f, 0.7f, 1 }, { 0, 0, 0.2f, 0.1f }, { 0, 0, 0, 1 }, { 0, 0, 0, 0 },
    true, false,
};

} // namespace

CCParticleMeteor* CCParticleMeteor::create()
{
    CCParticleMeteor* system = new CCParticleMeteor();
    if (system->init())
    {
        system->autorelease();
        return system;
    }
    system->unscheduleUpdate();
    system->release();
    return nullptr;
}

bool CCParticleMeteor::init()
{
    return initWithTotalParticles(kValues.defaultParticleCount);
}

bool CCParticleMeteor::initWithTotalParticles(unsigned int numberOfParticles)
{
    if (!CCParticleSystemQuad::initWithTotalParticles(numberOfParticles))
    {
        return false;
    }
    ccApplyParticlePreset(this, kValues);
    return true;
}

NS_CC_END
