/*
 * Sets up a one-shot burst from the window's centre, in all directions, as a preset laid over the
 * quad particle system.
 */
#include "particle_nodes/CCParticleExplosion.h"

#include "particle_nodes/CCParticlePresetValues.h"

NS_CC_BEGIN

namespace {

// Emission is spread over the duration: 700 particles / 0.1 s gives 7000 a second. Life is 5 plus
// or minus 2 seconds, so particles stay visible long after emission has stopped.
const CCParticlePresetValues kValues = {
    700, 0.1f, CCPoint(0, 0),
    70, 40, 0, 0, true, 0, 0,
    90, 360,
    { 0.5f, 0 }, { 0.5f, 0 }, true, { 0, 0 }, 0,
    5, 2, 15, 10, -1,
    CCParticlePresetValues::kEmissionPerDuration, 0,
    { 0.7f, 0.1f, 0.2f, 1 }, { 0.5f, 0.5f, 0.5f, 0 }, { 0.5f, 0.5f, 0.5f, 0 }, { 0.5f, 0.5f, 0.5f, 0 },
    false, false,
};

} // namespace

CCParticleExplosion* CCParticleExplosion::create()
{
    CCParticleExplosion* system = new CCParticleExplosion();
    if (system->init())
    {
        system->autorelease();
        return system;
    }
    system->unscheduleUpdate();
    system->release();
    return nullptr;
}

bool CCParticleExplosion::init()
{
    return initWithTotalParticles(kValues.defaultParticleCount);
}

bool CCParticleExplosion::initWithTotalParticles(unsigned int numberOfParticles)
{
    if (!CCParticleSystemQuad::initWithTotalParticles(numberOfParticles))
    {
        return false;
    }
    ccApplyParticlePreset(this, kValues);
    return true;
}

NS_CC_END
