#ifndef ENGINE2D_PARTICLE_NODES_CCPARTICLEMETEOR_H
#define ENGINE2D_PARTICLE_NODES_CCPARTICLEMETEOR_H

#include "particle_nodes/CCParticleSystemQuad.h"

NS_CC_BEGIN

// A ready-made effect that needs no particle file.
class CCParticleMeteor : public CCParticleSystemQuad
{
public:
    CCParticleMeteor() {}
    ~CCParticleMeteor() override {}

    // Null when the particle arrays cannot be made.
    static CCParticleMeteor* create();
    bool init() override;
    bool initWithTotalParticles(unsigned int numberOfParticles) override;
};

NS_CC_END

#endif
