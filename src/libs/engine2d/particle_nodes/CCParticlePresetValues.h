#ifndef ENGINE2D_PARTICLE_NODES_CCPARTICLEPRESETVALUES_H
#define ENGINE2D_PARTICLE_NODES_CCPARTICLEPRESETVALUES_H

#include "ccTypes.h"
#include "cocoa/CCGeometry.h"

NS_CC_BEGIN

class CCParticleSystem;

// A length given relative to the window: window side x fraction + offset, in points.
struct CCPresetLength
{
    float fraction;
    float offset;
};

// Every emitter value of one ready-made effect. Optional values keep the system's default
// when they are marked as not set.
struct CCParticlePresetValues
{
    enum EmissionRule
    {
        kEmissionPerLife,      // the particle count over the life
        kEmissionPerDuration,  // the particle count over the duration
        kEmissionFixed,        // fixedEmissionRate particles a second
    };

    unsigned int defaultParticleCount;
    float duration;
    CCPoint gravity;
    float speed;
    float speedVar;
    float radialAccel;
    float radialAccelVar;
    bool setsTangentialAccel;
    float tangentialAccel;
    float tangentialAccelVar;
    float angle;
    float angleVar;
    CCPresetLength positionX;
    CCPresetLength positionY;
    bool setsPosVar;
    CCPresetLength posVarX;
    float posVarY;
    float life;
    float lifeVar;
    float startSize;
    float startSizeVar;
    float endSize;
    EmissionRule emissionRule;
    float fixedEmissionRate;
    ccColor4F startColor;
    ccColor4F startColorVar;
    ccColor4F endColor;
    ccColor4F endColorVar;
    bool additive;
    // The additive blending is chosen before every other value, and not again at the end.
    bool additiveFirst;
};

// Gives an initialised gravity-mode system the values, the window-relative position, the
// shared default texture and the blending of the preset.
void ccApplyParticlePreset(CCParticleSystem* system, const CCParticlePresetValues& values);

NS_CC_END

#endif
