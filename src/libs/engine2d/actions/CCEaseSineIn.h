/*
 * Declares the ease that starts slowly on a sine curve; its reverse is a CCEaseSineOut around the
 * reversed inner action.
 */
#ifndef ENGINE2D_ACTIONS_CCEASESINEIN_H
#define ENGINE2D_ACTIONS_CCEASESINEIN_H

#include "actions/CCActionEase.h"

NS_CC_BEGIN

// Accelerates along a quarter sine wave.
class CCEaseSineIn : public CCActionEase
{
public:
    static CCEaseSineIn* create(CCActionInterval* pAction);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCActionInterval* reverse() override;
};

NS_CC_END

#endif
