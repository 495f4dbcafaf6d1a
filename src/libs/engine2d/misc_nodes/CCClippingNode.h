#ifndef ENGINE2D_MISC_NODES_CCCLIPPINGNODE_H
#define ENGINE2D_MISC_NODES_CCCLIPPINGNODE_H

#include "base_nodes/CCNode.h"

NS_CC_BEGIN

// Draws its content and children only where the stencil node would draw (or, inverted,
// only where it would not), through one bit of the GL stencil buffer per nesting level.
// The stencil is owned, not a child: it is drawn into the stencil buffer only, in this
// node's coordinate space, and receives this node's enter and exit events.
class CCClippingNode : public CCNode
{
public:
    CCClippingNode();
    virtual ~CCClippingNode();

    static CCClippingNode* create();
    static CCClippingNode* create(CCNode* pStencil);

    virtual bool init() override;
    virtual bool init(CCNode* pStencil);

    virtual void onEnter() override;
    virtual void onEnterTransitionDidFinish() override;
    virtual void onExitTransitionDidStart() override;
    virtual void onExit() override;
    virtual void visit() override;

    CCNode* getStencil() const { return m_pStencil; }
    void setStencil(CCNode* pStencil);
    // Stencil fragments whose texture alpha is at most the threshold do not count; at 1
    // every drawn fragment counts.
    GLfloat getAlphaThreshold() const { return m_fAlphaThreshold; }
    void setAlphaThreshold(GLfloat fAlphaThreshold);
    bool isInverted() const { return m_bInverted; }
    void setInverted(bool bInverted);

private:
    void visitClipped(int layer);
    void drawStencil();

    CCNode* m_pStencil;
    GLfloat m_fAlphaThreshold;
    bool m_bInverted;
};

NS_CC_END

#endif
