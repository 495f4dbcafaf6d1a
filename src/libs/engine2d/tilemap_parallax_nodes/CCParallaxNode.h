#ifndef ENGINE2D_TILEMAP_PARALLAX_NODES_CCPARALLAXNODE_H
#define ENGINE2D_TILEMAP_PARALLAX_NODES_CCPARALLAXNODE_H

#include "base_nodes/CCNode.h"
#include "support/data_support/ccCArray.h"

NS_CC_BEGIN

// Moves each child it was given a ratio for at that ratio of its own absolute position,
// so that layered scenery scrolls at different speeds.
class CCParallaxNode : public CCNode
{
public:
    CCParallaxNode();
    ~CCParallaxNode() override;

    static CCParallaxNode* create();

    virtual ccArray* getParallaxArray() { return m_pParallaxArray; }
    virtual void setParallaxArray(ccArray* parallaxArray) { m_pParallaxArray = parallaxArray; }
    virtual void addChild(CCNode* child, unsigned int z, const CCPoint& ratio, const CCPoint& offset);
    // Refused: a parallax child needs its ratio and offset.
    virtual void addChild(CCNode* child, unsigned int z, int tag);
    using CCNode::addChild;

    void removeChild(CCNode* child, bool cleanup) override;
    using CCNode::removeChild;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void visit() override;

private:
    CCPoint absolutePosition();

    ccArray* m_pParallaxArray;
    CCPoint m_tLastPosition;
};

NS_CC_END

#endif
