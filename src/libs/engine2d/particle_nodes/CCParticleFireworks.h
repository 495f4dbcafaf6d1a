#ifndef ENGINE2D_PARTICLE_NODES_CCPARTICLEFIREWORKS_H
#define ENGINE2D_PARTICLE_NODES_CCPARTICLEFIREWORKS_H

#include "particle_nodes/CCParticleSystemQuad.h"

NS_CC_BEGIN

// A ready-made effect that needs no particle file.
class CCParticleFireworks : public CCParticleSystemQuad
{
public:
    CCParticleFireworks() {}
    ~CCParticleFireworks() override {}

    // Null when the particle arrays cannot be made.
    static CCParticleFireworks* create();
    bool init() override;
    bool initWithTotalParticles(unsigned int numberOfParticles) override;
};

NS_CC_END

#endif
