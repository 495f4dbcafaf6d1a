/*
 * Declares the sine ease that is slow at both ends and serves as its own reverse type, wrapped
 * around the reversed inner action.
 */
#ifndef ENGINE2D_ACTIONS_CCEASESINEINOUT_H
#define ENGINE2D_ACTIONS_CCEASESINEINOUT_H

#include "actions/CCActionEase.h"

NS_CC_BEGIN

// Accelerates and decelerates along half a sine wave.
class CCEaseSineInOut : public CCActionEase
{
public:
    static CCEaseSineInOut* create(CCActionInterval* pAction);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCActionInterval* reverse() override;
};

NS_CC_END

#endif
