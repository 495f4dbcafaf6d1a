#ifndef ENGINE2D_PARTICLE_NODES_CCPARTICLESYSTEMQUAD_H
#define ENGINE2D_PARTICLE_NODES_CCPARTICLESYSTEMQUAD_H

#include "particle_nodes/CCParticleSystem.h"
#include "platform/CCGLDispatch.h"

NS_CC_BEGIN

class CCSpriteFrame;

// Indices are 16-bit and every particle uses four vertices: no system holds more.
static const unsigned int kCCParticleSystemQuadMaxParticles = 16384;

// A particle system that draws each live particle as one textured, coloured square. Alone
// it owns its quads, indices and GL buffers and draws them with one call; batched its
// quads live in its range of a CCParticleBatchNode's atlas and the batch node draws them.
class CCParticleSystemQuad : public CCParticleSystem
{
public:
    CCParticleSystemQuad();
    ~CCParticleSystemQuad() override;

    static CCParticleSystemQuad* create();
    // Null when the particle file cannot be loaded.
    static CCParticleSystemQuad* create(const char* plistFile);

    // Above kCCParticleSystemQuadMaxParticles the count is capped, with a log line.
    bool initWithTotalParticles(unsigned int numberOfParticles) override;
    void initIndices();
    void initTexCoordsWithRect(const CCRect& pointRect);
    void setDisplayFrame(CCSpriteFrame* spriteFrame);
    void setTextureWithRect(CCTexture2D* texture, const CCRect& rect);
    // Null leaves the system without a texture: it then draws nothing.
    void setTexture(CCTexture2D* texture) override;
    // Final: the step writes the quads with this writing inlined.
    void updateQuadWithParticle(tCCParticle* particle, const CCPoint& newPosition) final;
    void postStep() override;
    void draw() override;
    void setBatchNode(CCParticleBatchNode* batchNode) override;
    // A batched system keeps its total: the batch node reserved exactly that range.
    void setTotalParticles(unsigned int tp) override;

    // Own rendering only; null while batched or after a failed allocation.
    ccV3F_C4B_T2F_Quad* getQuads() { return m_pQuads; }
    GLushort* getIndices() { return m_pIndices; }

protected:
    bool stepParticles(float dt) override;

private:
    bool allocMemory();
    void freeMemory();
    void setupVBOandVAO();
    void deleteBuffers();
    void describeVertexAttributes();
    bool growArrays(unsigned int tp);
    void enterBatch(CCParticleBatchNode* batchNode);
    void leaveBatch(CCParticleBatchNode* oldBatchNode);
    ccV3F_C4B_T2F_Quad* quadsInUse();

    ccV3F_C4B_T2F_Quad* m_pQuads;
    GLushort* m_pIndices;
    GLuint m_uVAOname;
    GLuint m_pBuffersVBO[2];
};

NS_CC_END

#endif
