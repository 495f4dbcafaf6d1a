/*
 * Sets up continuous rainfall from the window's top edge as a preset laid over the quad particle
 * system.
 */
#include "particle_nodes/CCParticleRain.h"

#include "particle_nodes/CCParticlePresetValues.h"

NS_CC_BEGIN

namespace {

// A horizontal variance of half the window around its centre covers the full width. The fixed rate
// of 20 a second over 4.5 seconds keeps about 90 particles alive, far below the default 1000.
const CCParticlePresetValues kValues = {
    1000, -1, CCPoint(10, -10),
    130, 30, 0, 1, true, 0, 1,
    -90, 5,
    { 0.5f, 0 }, { 1, 0 }, true, { 0.5f, 0 }, 0,
    4.5f, 0, 4, 2, -1,
    CCParticlePresetValues::kEmissionFixed, 20,
    { 0.7f, 0.8f, 1, 1 }, { 0, 0, 0, 0 }, { 0.7f, 0.8f, 1, 0.5f }, { 0, 0, 0, 0 },
    false, false,
};

} // namespace

CCParticleRain* CCParticleRain::create()
{
    CCParticleRain* system = new CCParticleRain();
    if (system->init())
    {
        system->autorelease();
        return system;
    }
    system->unscheduleUpdate();
    system->release();
    return nullptr;
}

bool CCParticleRain::init()
{
    return initWithTotalParticles(kValues.defaultParticleCount);
}

bool CCParticleRain::initWithTotalParticles(unsigned int numberOfParticles)
{
    if (!CCParticleSystemQuad::initWithTotalParticles(numberOfParticles))
    {
        return false;
    }
    ccApplyParticlePreset(this, kValues);
    return true;
}

NS_CC_END
