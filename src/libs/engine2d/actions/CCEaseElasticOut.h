/*
 * Declares the elastic ease that overshoots before settling, whose reverse is a CCEaseElasticIn
 * around the reversed inner action with the period kept.
 */
#ifndef ENGINE2D_ACTIONS_CCEASEELASTICOUT_H
#define ENGINE2D_ACTIONS_CCEASEELASTICOUT_H

#include "actions/CCEaseElastic.h"

NS_CC_BEGIN

// Overshoots the end and settles with shrinking swings.
class CCEaseElasticOut : public CCEaseElastic
{
public:
    static CCEaseElasticOut* create(CCActionInterval* pAction, float fPeriod);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCActionInterval* reverse() override;
};

NS_CC_END

#endif
