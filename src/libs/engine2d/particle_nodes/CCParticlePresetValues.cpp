/*
 * Turns a table of preset values into setter calls on a particle system. Lengths are resolved
 * against the window size and the emission rate against the system's particle total, so the system
 * must be initialised first. A later window resize does not move the emitter.
 */
#include "particle_nodes/CCParticlePresetValues.h"

#include "CCDirector.h"
#include "particle_nodes/CCParticleDefaultTexture.h"
#include "particle_nodes/CCParticleSystem.h"
#include "support/CCPointExtension.h"

NS_CC_BEGIN

namespace {

float lengthOf(const CCPresetLength& length, float side)
{
    // With side 320, fraction 1 and offset 10 the result is 330, ten points beyond the far edge.
    return side * length.fraction + length.offset;
}

float emissionRateOf(const CCParticlePresetValues& values, unsigned int count)
{
    switch (values.emissionRule)
    {
    case CCParticlePresetValues::kEmissionPerDuration:
        return static_cast<float>(count) / values.duration;
    case CCParticlePresetValues::kEmissionFixed:
        return values.fixedEmissionRate;
    case CCParticlePresetValues::kEmissionPerLife:
        break;
    }
    // 250 particles living 4 seconds give 62.5 a second, which replaces particles about as fast as
    // they die.
    return static_cast<float>(count) / values.life;
}

void applyGravityMode(CCParticleSystem* system, const CCParticlePresetValues& values)
{
    // The mode comes first because the setters below assert gravity mode.
    system->setEmitterMode(kCCParticleModeGravity);
    system->setGravity(values.gravity);
    system->setSpeed(values.speed);
    system->setSpeedVar(values.speedVar);
    system->setRadialAccel(values.radialAccel);
    system->setRadialAccelVar(values.radialAccelVar);
    if (values.setsTangentialAccel)
    {
        system->setTangentialAccel(values.tangentialAccel);
        system->setTangentialAccelVar(values.tangentialAccelVar);
    }
}

void applyPlacement(CCParticleSystem* system, const CCParticlePresetValues& values)
{
    const CCSize winSize = CCDirector::sharedDirector()->getWinSize();
    system->setPosition(ccp(lengthOf(values.positionX, winSize.width), lengthOf(values.positionY, winSize.height)));
    if (values.setsPosVar)
    {
        system->setPosVar(ccp(lengthOf(values.posVarX, winSize.width), values.posVarY));
    }
}

} // namespace

void ccApplyParticlePreset(CCParticleSystem* system, const CCParticlePresetValues& values)
{
    // Blending chosen before setTexture makes updateBlendFunc see the additive pair and leave the
    // opacity flag off. Chosen afterwards, the flag set for a premultiplied texture stays on.
    if (values.additiveFirst)
    {
        system->setBlendAdditive(values.additive);
    }
    system->setDuration(values.duration);
    applyGravityMode(system, values);
    system->setAngle(values.angle);
    system->setAngleVar(values.angleVar);
    applyPlacement(system, values);
    system->setLife(values.life);
    system->setLifeVar(values.lifeVar);
    system->setStartSize(values.startSize);
    system->setStartSizeVar(values.startSizeVar);
    system->setEndSize(values.endSize);
    system->setEmissionRate(emissionRateOf(values, system->getTotalParticles()));
    system->setStartColor(values.startColor);
    system->setStartColorVar(values.startColorVar);
    system->setEndColor(values.endColor);
    system->setEndColorVar(values.endColorVar);

    CCTexture2D* texture = ccParticleDefaultTexture();
    // Without a texture the preset still applies; the system keeps whatever texture it had.
    if (texture)
    {
        system->setTexture(texture);
    }
    if (!values.additiveFirst)
    {
        system->setBlendAdditive(values.additive);
    }
}

NS_CC_END
