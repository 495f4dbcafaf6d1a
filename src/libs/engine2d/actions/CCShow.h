/*
 * Declares the instant action that shows a node, the counterpart of CCHide; it holds no state of
 * its own.
 */
#ifndef ENGINE2D_ACTIONS_CCSHOW_H
#define ENGINE2D_ACTIONS_CCSHOW_H

#include "actions/CCActionInstant.h"

NS_CC_BEGIN

// Makes the target visible.
class CCShow : public CCActionInstant
{
public:
    static CCShow* create();

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCFiniteTimeAction* reverse() override;
};

NS_CC_END

#endif
