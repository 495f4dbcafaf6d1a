#ifndef ENGINE2D_ACTIONS_CCFADEIN_H
#define ENGINE2D_ACTIONS_CCFADEIN_H

#include "actions/CCActionInterval.h"

NS_CC_BEGIN

// Raises the target's opacity from 0 to 255; only a target with a colour acts on it.
class CCFadeIn : public CCActionInterval
{
public:
    static CCFadeIn* create(float d);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCActionInterval* reverse() override;
};

NS_CC_END

#endif
