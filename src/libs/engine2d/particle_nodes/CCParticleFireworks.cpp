/*
 * Sets up a continuous fountain of sparks from the window's centre as a preset laid over the quad
 * particle system.
 */
#include "particle_nodes/CCParticleFireworks.h"

#include "particle_nodes/CCParticlePresetValues.h"

NS_CC_BEGIN

namespace {

// Sparks leave upwards at 130 to 230 points a second and gravity of -90 pulls them back. The rate
// is 1500 / 3.5, about 429 a second. The position variance is left as the system has it.
const CCParticlePresetValues kValues = {
    1500, -1, CCPoint(0, -90),
    180, 50, 0, 0, false, 0, 0,
    90, 20,
    { 0.5f, 0 }, { 0.5f, 0 }, false, { 0, 0 }, 0,
    3.5f, 1, 8, 2, -1,
    CCParticlePresetValues::kEmissionPerLife, 0,
    { 0.5f, 0.5f, 0.5f, 1 }, { 0.5f, 0.5f, 0.5f, 0.1f }, { 0.1f, 0.1f, 0.1f, 0.2f }, { 0.1f, 0.1f, 0.1f, 0.2f },
    false, false,
};

} // namespace

CCParticleFireworks* CCParticleFireworks::create()
{
    CCParticleFireworks* system = new CCParticleFireworks();
    if (system->init())
    {
        system->autorelease();
        return system;
    }
    system->unscheduleUpdate();
    system->release();
    return nullptr;
}

bool CCParticleFireworks::init()
{
    return initWithTotalParticles(kValues.defaultParticleCount);
}

bool CCParticleFireworks::initWithTotalParticles(unsigned int numberOfParticles)
{
    if (!CCParticleSystemQuad::initWithTotalParticles(numberOfParticles))
    {
        return false;
    }
    ccApplyParticlePreset(this, kValues);
    return true;
}

NS_CC_END
