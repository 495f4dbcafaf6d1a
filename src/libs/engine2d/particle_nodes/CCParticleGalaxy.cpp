/*
 * Sets up a continuous swirl around the window's centre as a preset laid over the quad particle
 * system.
 */
#include "particle_nodes/CCParticleGalaxy.h"

#include "particle_nodes/CCParticlePresetValues.h"

NS_CC_BEGIN

namespace {

// The radial acceleration of -80 and the tangential one of 80 act together on each particle. The
// rate is 200 / 4 = 50 a second; asking for 400 particles instead doubles it to 100.
const CCParticlePresetValues kValues = {
    200, -1, CCPoint(0, 0),
    60, 10, -80, 0, true, 80, 0,
    90, 360,
    { 0.5f, 0 }, { 0.5f, 0 }, true, { 0, 0 }, 0,
    4, 1, 37, 10, -1,
    CCParticlePresetValues::kEmissionPerLife, 0,
    { 0.12f, 0.25f, 0.76f, 1 }, { 0, 0, 0, 0 }, { 0, 0, 0, 1 }, { 0, 0, 0, 0 },
    true, false,
};

} // namespace

CCParticleGalaxy* CCParticleGalaxy::create()
{
    CCParticleGalaxy* system = new CCParticleGalaxy();
    if (system->init())
    {
        system->autorelease();
        return system;
    }
    system->unscheduleUpdate();
    system->release();
    return nullptr;
}

bool CCParticleGalaxy::init()
{
    return initWithTotalParticles(kValues.defaultParticleCount);
}

bool CCParticleGalaxy::initWithTotalParticles(unsigned int numberOfParticles)
{
    if (!CCParticleSystemQuad::initWithTotalParticles(numberOfParticles))
    {
        return false;
    }
    ccApplyParticlePreset(this, kValues);
    return true;
}

NS_CC_END
