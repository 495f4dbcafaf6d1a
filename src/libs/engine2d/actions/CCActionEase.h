#ifndef ENGINE2D_ACTIONS_CCACTIONEASE_H
#define ENGINE2D_ACTIONS_CCACTIONEASE_H

#include "actions/CCActionInterval.h"
#include "actions/CCIntervalClock.h"

NS_CC_BEGIN

// Runs an inner interval action over the same duration with its time reshaped by a curve.
// The inner action's own clock never runs: it only sees start, update and stop.
class CCActionEase : public CCActionInterval
{
public:
    CCActionEase();
    ~CCActionEase() override;

    static CCActionEase* create(CCActionInterval* pAction);

    bool initWithAction(CCActionInterval* pAction);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void stop() override;
    void update(float time) override;
    CCActionInterval* reverse() override;

    virtual CCActionInterval* getInnerAction();

    // Whether the inner action updates only the listed way (ccUpdatesOnlyTheListedWay).
    bool updatesOnlyTheListedWay() const;

protected:
    CCActionInterval* m_pInner;
    CCIntervalUpdate m_innerUpdate;
};

NS_CC_END

#endif
