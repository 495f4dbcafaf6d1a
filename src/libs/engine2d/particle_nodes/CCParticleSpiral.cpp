/*
 * Sets up a continuous spiral around the window's centre as a preset laid over the quad particle
 * system.
 */
#include "particle_nodes/CCParticleSpiral.h"

#include "particle_nodes/CCParticlePresetValues.h"

NS_CC_BEGIN

namespace {

// Angle, speed, life and size have no variance, so successive particles follow the same path and
// form one arm; only the colour differs. The rate is 500 / 12, about 42 a second.
const CCParticlePresetValues kValues = {
    500, -1, CCPoint(0, 0),
    150, 0, -380, 0, true, 45, 0,
    90, 0,
    { 0.5f, 0 }, { 0.5f, 0 }, true, { 0, 0 }, 0,
    12, 0, 20, 0, -1,
    CCParticlePresetValues::kEmissionPerLife, 0,
    { 0.5f, 0.5f, 0.5f, 1 }, { 0.5f, 0.5f, 0.5f, 0 }, { 0.5f, 0.5f, 0.5f, 1 }, { 0.5f, 0.5f, 0.5f, 0 },
    false, false,
};

} // namespace

CCParticleSpiral* CCParticleSpiral::create()
{
    CCParticleSpiral* system = new CCParticleSpiral();
    if (system->init())
    {
        system->autorelease();
        return system;
    }
    system->unscheduleUpdate();
    system->release();
    return nullptr;
}

bool CCParticleSpiral::init()
{
    return initWithTotalParticles(kValues.defaultParticleCount);
}

bool CCParticleSpiral::initWithTotalParticles(unsigned int numberOfParticles)
{
    if (!CCParticleSystemQuad::initWithTotalParticles(numberOfParticles))
    {
        return false;
    }
    ccApplyParticlePreset(this, kValues);
    return true;
}

NS_CC_END
