#ifndef ENGINE2D_PARTICLE_NODES_CCPARTICLEFLOWER_H
#define ENGINE2D_PARTICLE_NODES_CCPARTICLEFLOWER_H

#include "particle_nodes/CCParticleSystemQuad.h"

NS_CC_BEGIN

// A ready-made effect that needs no particle file.
class CCParticleFlower : public CCParticleSystemQuad
{
public:
    CCParticleFlower() {}
    ~CCParticleFlower() override {}

    // Null when the particle arrays cannot be made.
    static CCParticleFlower* create();
    bool init() override;
    bool initWithTotalParticles(unsigned int numberOfParticles) override;
};

NS_CC_END

#endif
