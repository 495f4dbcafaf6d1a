/*
 * Declares an instant action with no settings of its own, so copies need nothing beyond the base's
 * state.
 */
#ifndef ENGINE2D_ACTIONS_CCHIDE_H
#define ENGINE2D_ACTIONS_CCHIDE_H

#include "actions/CCActionInstant.h"

NS_CC_BEGIN

// Makes the target invisible.
class CCHide : public CCActionInstant
{
public:
    static CCHide* create();

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCFiniteTimeAction* reverse() override;
};

NS_CC_END

#endif
