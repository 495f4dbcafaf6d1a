#ifndef ENGINE2D_ACTIONS_CCEASEOUT_H
#define ENGINE2D_ACTIONS_CCEASEOUT_H

#include "actions/CCEaseRateAction.h"

NS_CC_BEGIN

// Decelerates: time raised to one over the rate.
class CCEaseOut : public CCEaseRateAction
{
public:
    static CCEaseOut* create(CCActionInterval* pAction, float fRate);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCActionInterval* reverse() override;

    // The update of this very class, for the actions that hold it and know its class (see
    // ccIntervalUpdateOf); defined in CCIntervalDispatch.h, where the compiler can inline it.
    // A target known to keep the node's own accessors is read and written through them.
    template <bool TargetKeepsAccessors>
    inline void updateDirectly(float time);
};

NS_CC_END

#endif
