#ifndef ENGINE2D_ACTIONS_CCSPAWN_H
#define ENGINE2D_ACTIONS_CCSPAWN_H

#include <cstdarg>

#include "actions/CCActionInterval.h"

NS_CC_BEGIN

class CCArray;

// Runs two actions together for as long as the longer one lasts; longer lists nest pairs
// from the left.
class CCSpawn : public CCActionInterval
{
public:
    CCSpawn();
    ~CCSpawn() override;

    // A null-terminated list of actions.
    static CCSpawn* create(CCFiniteTimeAction* pAction1, ...);
    static CCSpawn* create(CCArray* arrayOfActions);
    static CCSpawn* createWithTwoActions(CCFiniteTimeAction* pAction1, CCFiniteTimeAction* pAction2);

    // The shorter action is stored followed by a delay, so both end with the spawn.
    bool initWithTwoActions(CCFiniteTimeAction* pAction1, CCFiniteTimeAction* pAction2);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void stop() override;
    void update(float t) override;
    CCActionInterval* reverse() override;

private:
    static CCSpawn* createWithVariableList(CCFiniteTimeAction* pAction1, va_list args);

    CCFiniteTimeAction* m_pOne;
    CCFiniteTimeAction* m_pTwo;
};

NS_CC_END

#endif
