#ifndef ENGINE2D_ACTIONS_CCEASEELASTICINOUT_H
#define ENGINE2D_ACTIONS_CCEASEELASTICINOUT_H

#include "actions/CCEaseElastic.h"

NS_CC_BEGIN

// Elastic in through the first half, elastic out through the second.
class CCEaseElasticInOut : public CCEaseElastic
{
public:
    static CCEaseElasticInOut* create(CCActionInterval* pAction, float fPeriod);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCActionInterval* reverse() override;
};

NS_CC_END

#endif
