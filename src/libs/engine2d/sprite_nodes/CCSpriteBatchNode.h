#ifndef ENGINE2D_SPRITE_NODES_CCSPRITEBATCHNODE_H
#define ENGINE2D_SPRITE_NODES_CCSPRITEBATCHNODE_H

#include "base_nodes/CCTextureProtocol.h"
#include "base_nodes/CCNode.h"
#include "ccTypes.h"

NS_CC_BEGIN

class CCSprite;
class CCTexture2D;
class CCTextureAtlas;

// Capacity of a batch node's atlas when the caller gives none.
static const unsigned int kDefaultSpriteBatchCapacity = 29;

// Draws every sprite of its subtree, all on one texture, with one draw call. Each
// descendant sprite owns one quad of the atlas; the quads follow the tree's drawing order
// (depth first, by z-order and then order of arrival), which the node restores lazily,
// once per visit, after sprites were added or reordered.
class CCSpriteBatchNode : public CCNode, public CCTextureProtocol
{
public:
    CCSpriteBatchNode();
    ~CCSpriteBatchNode() override;

    // Null when the texture is missing.
    static CCSpriteBatchNode* createWithTexture(CCTexture2D* tex, unsigned int capacity);
    static CCSpriteBatchNode* createWithTexture(CCTexture2D* tex);
    // Null, after a log line, when the image cannot be loaded.
    static CCSpriteBatchNode* create(const char* fileImage, unsigned int capacity);
    static CCSpriteBatchNode* create(const char* fileImage);

    bool initWithTexture(CCTexture2D* tex, unsigned int capacity);
    bool initWithFile(const char* fileImage, unsigned int capacity);
    bool init() override;

    CCTexture2D* getTexture() override;
    void setTexture(CCTexture2D* texture) override;
    void setBlendFunc(ccBlendFunc blendFunc) override;
    ccBlendFunc getBlendFunc() override;

    CCTextureAtlas* getTextureAtlas() { return m_pobTextureAtlas; }
    void setTextureAtlas(CCTextureAtlas* textureAtlas);
    CCArray* getDescendants() { return m_pobDescendants; }

    void addChild(CCNode* child) override;
    void addChild(CCNode* child, int zOrder) override;
    void addChild(CCNode* child, int zOrder, int tag) override;
    void reorderChild(CCNode* child, int zOrder) override;
    void removeChild(CCNode* child, bool cleanup) override;
    void removeChildAtIndex(unsigned int index, bool doCleanup);
    void removeAllChildrenWithCleanup(bool doCleanup) override;
    void sortAllChildren() override;
    void visit() override;
    void draw() override;

    // Placing sprites' quads; called by the sprites of the subtree.
    void appendChild(CCSprite* sprite);
    void insertChild(CCSprite* child, unsigned int index);
    void removeSpriteFromAtlas(CCSprite* sprite);
    void reorderBatch(bool reorder);
    void increaseAtlasCapacity();

    unsigned int rebuildIndexInOrder(CCSprite* parent, unsigned int index);
    unsigned int highestAtlasIndexInChild(CCSprite* sprite);
    unsigned int lowestAtlasIndexInChild(CCSprite* sprite);
    unsigned int atlasIndexForChild(CCSprite* sprite, int z);

    // Quads that belong to no child sprite (tile layers, bitmap-font labels).
    void insertQuadFromSprite(CCSprite* sprite, unsigned int index);
    void updateQuadFromSprite(CCSprite* sprite, unsigned int index);
    CCSpriteBatchNode* addSpriteWithoutQuad(CCSprite* child, unsigned int z, int aTag);

private:
    void updateBlendFunc();
    void updateAtlasIndex(CCSprite* sprite, int* curIndex);
    void placeInAtlas(CCSprite* sprite, int* curIndex);
    void swap(int oldIndex, int newIndex);
    void growAtlasToHold(unsigned int index);
    void shiftAtlasIndices(unsigned int from, int delta);

    CCTextureAtlas* m_pobTextureAtlas;
    ccBlendFunc m_blendFunc;
    CCArray* m_pobDescendants;
};

NS_CC_END

#endif
