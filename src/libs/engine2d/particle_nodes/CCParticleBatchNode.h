#ifndef ENGINE2D_PARTICLE_NODES_CCPARTICLEBATCHNODE_H
#define ENGINE2D_PARTICLE_NODES_CCPARTICLEBATCHNODE_H

#include "base_nodes/CCNode.h"
#include "base_nodes/CCTextureProtocol.h"
#include "ccTypes.h"

NS_CC_BEGIN

class CCParticleSystem;
class CCTexture2D;
class CCTextureAtlas;

// Capacity of a particle batch node's atlas when the caller gives none.
static const unsigned int kCCParticleDefaultCapacity = 500;

// Draws the particle systems among its children, which share one texture and one blend
// function, with one draw call. Each child owns a contiguous range of the atlas, its
// ranges following the children's order (by z-order, kept sorted on insertion); the
// children write their particles straight into their ranges during their update.
class CCParticleBatchNode : public CCNode, public CCTextureProtocol
{
public:
    CCParticleBatchNode();
    ~CCParticleBatchNode() override;

    // Null, after a log line, without a texture.
    static CCParticleBatchNode* createWithTexture(CCTexture2D* tex, unsigned int capacity = kCCParticleDefaultCapacity);
    // Null, after a log line, when the image cannot be loaded.
    static CCParticleBatchNode* create(const char* fileImage, unsigned int capacity = kCCParticleDefaultCapacity);

    bool initWithTexture(CCTexture2D* tex, unsigned int capacity);
    bool initWithFile(const char* fileImage, unsigned int capacity);

    void addChild(CCNode* child) override;
    void addChild(CCNode* child, int zOrder) override;
    void addChild(CCNode* child, int zOrder, int tag) override;
    void insertChild(CCParticleSystem* system, unsigned int index);
    void removeChild(CCNode* child, bool cleanup) override;
    void removeChildAtIndex(unsigned int index, bool doCleanup);
    void removeAllChildrenWithCleanup(bool doCleanup) override;
    void reorderChild(CCNode* child, int zOrder) override;
    // Hides the quad of a particle that died.
    void disableParticle(unsigned int particleIndex);
    void draw() override;
    void visit() override;

    CCTexture2D* getTexture() override;
    void setTexture(CCTexture2D* texture) override;
    void setBlendFunc(ccBlendFunc blendFunc) override;
    ccBlendFunc getBlendFunc() override;

    CCTextureAtlas* getTextureAtlas();
    void setTextureAtlas(CCTextureAtlas* atlas);

private:
    void updateAllAtlasIndexes();
    void increaseAtlasCapacityTo(unsigned int quantity);
    unsigned int searchNewPositionInChildrenForZ(int z);
    void getCurrentIndex(unsigned int* oldIndex, unsigned int* newIndex, CCNode* child, int z);
    unsigned int addChildHelper(CCParticleSystem* child, int z, int aTag);
    CCParticleSystem* systemAt(unsigned int index);

    CCTextureAtlas* m_pTextureAtlas;
    ccBlendFunc m_tBlendFunc;
};

NS_CC_END

#endif
