/*
 * Sets up a continuous radial pattern around the window's centre as a preset laid over the quad
 * particle system.
 */
#include "particle_nodes/CCParticleFlower.h"

#include "particle_nodes/CCParticlePresetValues.h"

NS_CC_BEGIN

namespace {

// At 250 particles over a life of 4 seconds the rate is 62.5 a second. The start colour varies by
// 0.5 around 0.5, so each channel can take nearly any value from 0 to 1.
const CCParticlePresetValues kValues = {
    250, -1, CCPoint(0, 0),
    80, 10, -60, 0, true, 15, 0,
    90, 360,
    { 0.5f, 0 }, { 0.5f, 0 }, true, { 0, 0 }, 0,
    4, 1, 30, 10, -1,
    CCParticlePresetValues::kEmissionPerLife, 0,
    { 0.5f, 0.5f, 0.5f, 1 }, { 0.5f, 0.5f, 0.5f, 0.5f }, { 0, 0, 0, 1 }, { 0, 0, 0, 0 },
    true, false,
};

} // namespace

CCParticleFlower* CCParticleFlower::create()
{
    CCParticleFlower* system = new CCParticleFlower();
    if (system->init())
    {
        system->autorelease();
        return system;
    }
    system->unscheduleUpdate();
    system->release();
    return nullptr;
}

bool CCParticleFlower::init()
{
    return initWithTotalParticles(kValues.defaultParticleCount);
}

bool CCParticleFlower::initWithTotalParticles(unsigned int numberOfParticles)
{
    if (!CCParticleSystemQuad::initWithTotalParticles(numberOfParticles))
    {
        return false;
    }
    ccApplyParticlePreset(this, kValues);
    return true;
}

NS_CC_END
