/*
 * Sets up continuous snowfall from above the window as a preset laid over the quad particle
 * system.
 */
#include "particle_nodes/CCParticleSnow.h"

#include "particle_nodes/CCParticlePresetValues.h"

NS_CC_BEGIN

namespace {

// Flakes start 10 points above the top edge, across the full width. At 10 a second and at most 60
// seconds of life, about 600 can be alive, which fits the default 700.
const CCParticlePresetValues kValues = {
    700, -1, CCPoint(0, -1),
    5, 1, 0, 1, true, 0, 1,
    -90, 5,
    { 0.5f, 0 }, { 1, 10 }, true, { 0.5f, 0 }, 0,
    45, 15, 10, 5, -1,
    CCParticlePresetValues::kEmissionFixed, 10,
    { 1, 1, 1, 1 }, { 0, 0, 0, 0 }, { 1, 1, 1, 0 }, { 0, 0, 0, 0 },
    false, false,
};

} // namespace

CCParticleSnow* CCParticleSnow::create()
{
    CCParticleSnow* system = new CCParticleSnow();
    if (system->init())
    {
        system->autorelease();
        return system;
    }
    system->unscheduleUpdate();
    system->release();
    return nullptr;
}

bool CCParticleSnow::init()
{
    return initWithTotalParticles(kValues.defaultParticleCount);
}

bool CCParticleSnow::initWithTotalParticles(unsigned int numberOfParticles)
{
    if (!CCParticleSystemQuad::initWithTotalParticles(numberOfParticles))
    {
        return false;
    }
    ccApplyParticlePreset(this, kValues);
    return true;
}

NS_CC_END
