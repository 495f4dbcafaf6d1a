/*
 * Declares an interval action that pairs an inner action with the node it is to act on, holding a
 * reference to both until they are replaced or the wrapper is destroyed.
 */
#ifndef ENGINE2D_ACTIONS_CCTARGETEDACTION_H
#define ENGINE2D_ACTIONS_CCTARGETEDACTION_H

#include "actions/CCActionInterval.h"

NS_CC_BEGIN

// Runs an action on another node than the one it is run on.
class CCTargetedAction : public CCActionInterval
{
public:
    CCTargetedAction();
    ~CCTargetedAction() override;

    static CCTargetedAction* create(CCNode* pTarget, CCFiniteTimeAction* pAction);

    bool initWithTarget(CCNode* pTarget, CCFiniteTimeAction* pAction);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void stop() override;
    void update(float time) override;

    virtual CCNode* getForcedTarget();
    virtual void setForcedTarget(CCNode* pForcedTarget);

private:
    // Retained, and separate from the target the base class is started with.
    CCNode* m_pForcedTarget;
    CCFiniteTimeAction* m_pAction;
};

NS_CC_END

#endif
