/*
 * Declares the ease that lets its inner action reach the end and fall back in shrinking bounces,
 * mirroring CCEaseBounceIn.
 */
#ifndef ENGINE2D_ACTIONS_CCEASEBOUNCEOUT_H
#define ENGINE2D_ACTIONS_CCEASEBOUNCEOUT_H

#include "actions/CCEaseBounce.h"

NS_CC_BEGIN

// Bounces on the end before it settles.
class CCEaseBounceOut : public CCEaseBounce
{
public:
    static CCEaseBounceOut* create(CCActionInterval* pAction);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCActionInterval* reverse() override;
};

NS_CC_END

#endif
