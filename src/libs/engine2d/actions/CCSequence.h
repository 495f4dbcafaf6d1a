#ifndef ENGINE2D_ACTIONS_CCSEQUENCE_H
#define ENGINE2D_ACTIONS_CCSEQUENCE_H

#include "actions/CCActionInterval.h"

NS_CC_BEGIN

class CCArray;

// Runs two actions one after the other; longer chains nest pairs from the left.
class CCSequence : public CCActionInterval
{
public:
    CCSequence();
    ~CCSequence() override;

    // A null-terminated list of actions.
    static CCSequence* create(CCFiniteTimeAction* pAction1, ...);
    static CCSequence* create(CCArray* arrayOfActions);
    static CCSequence* createWithTwoActions(CCFiniteTimeAction* pActionOne, CCFiniteTimeAction* pActionTwo);

    bool initWithTwoActions(CCFiniteTimeAction* pActionOne, CCFiniteTimeAction* pActionTwo);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void stop() override;
    void update(float t) override;
    CCActionInterval* reverse() override;

private:
    void settleSkippedHalf(int found);
    bool isHalfDone(int half);

    CCFiniteTimeAction* m_pActions[2];
    bool m_halfKeepsTheIntervalClock[2];
    float m_split;
    int m_last;
};

NS_CC_END

#endif
