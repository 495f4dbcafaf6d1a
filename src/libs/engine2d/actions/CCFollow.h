#ifndef ENGINE2D_ACTIONS_CCFOLLOW_H
#define ENGINE2D_ACTIONS_CCFOLLOW_H

#include "actions/CCAction.h"
#include "cocoa/CCGeometry.h"

NS_CC_BEGIN

// Moves its target (a layer or scene) so that another node stays in view, optionally
// inside a boundary rectangle. Run it on the node to move, not on the followed node.
class CCFollow : public CCAction
{
public:
    CCFollow();
    virtual ~CCFollow();

    static CCFollow* create(CCNode* pFollowedNode, const CCRect& rect = CCRectZero);
    bool initWithTarget(CCNode* pFollowedNode, const CCRect& rect = CCRectZero);

    bool isBoundarySet() const { return m_bBoundarySet; }
    // Overwrites the flag without recomputing the boundaries (the name is spelled so).
    void setBoudarySet(bool bValue) { m_bBoundarySet = bValue; }

    virtual CCObject* copyWithZone(CCZone* pZone) override;
    virtual void step(float dt) override;
    virtual bool isDone() override;
    virtual void stop() override;

private:
    CCNode* m_pobFollowedNode;
    bool m_bBoundarySet;
    bool m_bBoundaryFullyCovered;
    CCPoint m_obHalfScreenSize;
    CCPoint m_obFullScreenSize;
    float m_fLeftBoundary;
    float m_fRightBoundary;
    float m_fTopBoundary;
    float m_fBottomBoundary;
};

NS_CC_END

#endif
