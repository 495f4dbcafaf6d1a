/*
 * Declares the elastic ease that CCEaseElasticOut::reverse builds around a reversed inner action,
 * with the same period passed on to create.
 */
#ifndef ENGINE2D_ACTIONS_CCEASEELASTICIN_H
#define ENGINE2D_ACTIONS_CCEASEELASTICIN_H

#include "actions/CCEaseElastic.h"

NS_CC_BEGIN

// Winds up with growing swings before it starts.
class CCEaseElasticIn : public CCEaseElastic
{
public:
    static CCEaseElasticIn* create(CCActionInterval* pAction, float fPeriod);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCActionInterval* reverse() override;
};

NS_CC_END

#endif
