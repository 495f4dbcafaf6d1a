#ifndef ENGINE2D_ACTIONS_CCEASEBOUNCE_H
#define ENGINE2D_ACTIONS_CCEASEBOUNCE_H

#include "actions/CCActionEase.h"

NS_CC_BEGIN

// The base of the bouncing eases: provides the bounce curve; on its own it passes the
// time through.
class CCEaseBounce : public CCActionEase
{
public:
    static CCEaseBounce* create(CCActionInterval* pAction);

    // A ball dropped at 0 that lands at 1 after three ever smaller bounces.
    float bounceTime(float time);

    CCObject* copyWithZone(CCZone* pZone) override;
    CCActionInterval* reverse() override;
};

NS_CC_END

#endif
