/*
 * Declares an interval action whose update has no effect, so that only its duration matters to
 * whatever runs it.
 */
#ifndef ENGINE2D_ACTIONS_CCDELAYTIME_H
#define ENGINE2D_ACTIONS_CCDELAYTIME_H

#include "actions/CCActionInterval.h"

NS_CC_BEGIN

// Only waits for its duration.
class CCDelayTime : public CCActionInterval
{
public:
    static CCDelayTime* create(float d);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCActionInterval* reverse() override;
};

NS_CC_END

#endif
