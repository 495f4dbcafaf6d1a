#ifndef ENGINE2D_ACTIONS_CCFLIPX_H
#define ENGINE2D_ACTIONS_CCFLIPX_H

#include "actions/CCActionInstant.h"

NS_CC_BEGIN

// Mirrors a sprite target along its X axis; any other kind of target is left alone.
class CCFlipX : public CCActionInstant
{
public:
    static CCFlipX* create(bool flipX);

    bool initWithFlipX(bool flipX);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCFiniteTimeAction* reverse() override;

private:
    bool m_bFlipX = false;
};

NS_CC_END

#endif
