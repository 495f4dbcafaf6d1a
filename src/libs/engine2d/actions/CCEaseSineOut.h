/*
 * Declares the ease that ends slowly on a sine curve; its reverse is a CCEaseSineIn around the
 * reversed inner action.
 */
#ifndef ENGINE2D_ACTIONS_CCEASESINEOUT_H
#define ENGINE2D_ACTIONS_CCEASESINEOUT_H

#include "actions/CCActionEase.h"

NS_CC_BEGIN

// Decelerates along a quarter sine wave.
class CCEaseSineOut : public CCActionEase
{
public:
    static CCEaseSineOut* create(CCActionInterval* pAction);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCActionInterval* reverse() override;
};

NS_CC_END

#endif
