#ifndef ENGINE2D_ACTIONS_CCEASEIN_H
#define ENGINE2D_ACTIONS_CCEASEIN_H

#include "actions/CCEaseRateAction.h"

NS_CC_BEGIN

// Accelerates: time raised to the rate.
class CCEaseIn : public CCEaseRateAction
{
public:
    static CCEaseIn* create(CCActionInterval* pAction, float fRate);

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
