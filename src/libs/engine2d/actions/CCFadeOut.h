#ifndef ENGINE2D_ACTIONS_CCFADEOUT_H
#define ENGINE2D_ACTIONS_CCFADEOUT_H

#include "actions/CCActionInterval.h"

NS_CC_BEGIN

// Lowers the target's opacity from 255 to 0; only a target with a colour acts on it.
class CCFadeOut : public CCActionInterval
{
public:
    static CCFadeOut* create(float d);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCActionInterval* reverse() override;
};

NS_CC_END

#endif
