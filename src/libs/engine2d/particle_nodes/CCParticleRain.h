#ifndef ENGINE2D_PARTICLE_NODES_CCPARTICLERAIN_H
#define ENGINE2D_PARTICLE_NODES_CCPARTICLERAIN_H

#include "particle_nodes/CCParticleSystemQuad.h"

NS_CC_BEGIN

// A ready-made effect that needs no particle file.
class CCParticleRain : public CCParticleSystemQuad
{
public:
    CCParticleRain() {}
    ~CCParticleRain() override {}

    // Null when the particle arrays cannot be made.
    static CCParticleRain* create();
    bool init() override;
    bool initWithTotalParticles(unsigned int numberOfParticles) override;
};

NS_CC_END

#endif
