#ifndef ENGINE2D_ACTIONS_CCSEQUENCE_H
#define ENGINE2D_ACTIONS_CCSEQUENCE_H

#include "actions/CCActionInterval.h"
#include "actions/CCIntervalClock.h"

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

    // The update of this very class, for the actions that hold it and know its class (see
    // ccIntervalUpdateOf); defined in CCIntervalDispatch.h, where the compiler can inline it.
    // A target known to keep the node's own accessors is read and written through them.
    template <bool TargetKeepsAccessors>
    inline void updateDirectly(float time);

    // Whether both halves update only the listed way (ccUpdatesOnlyTheListedWay).
    bool updatesOnlyTheListedWay() const;

private:
    void settleSkippedHalf(int found);
    // updateDirectly once the half is found, with the half known at compile time.
    template <bool TargetKeepsAccessors, int Half>
    inline void updateHalfDirectly(float t);
    inline bool isHalfDone(int half);
    // The time within the given half at the sequence's time t.
    inline float halfTime(int half, float t) const;
    // Stops the half left behind, starts the found one and updates it.
    template <bool TargetKeepsAccessors>
    void enterHalf(int found, float t);

    CCFiniteTimeAction* m_pActions[2];
    bool m_halfKeepsTheIntervalClock[2];
    CCIntervalUpdate m_halfUpdates[2];
    float m_split;
    int m_last;
};

NS_CC_END

#endif
