#ifndef ENGINE2D_ACTIONS_CCFLIPY_H
#define ENGINE2D_ACTIONS_CCFLIPY_H

#include "actions/CCActionInstant.h"

NS_CC_BEGIN

// Mirrors a sprite target along its Y axis; any other kind of target is left alone.
class CCFlipY : public CCActionInstant
{
public:
    static CCFlipY* create(bool flipY);

    bool initWithFlipY(bool flipY);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    CCFiniteTimeAction* reverse() override;

private:
    bool m_bFlipY = false;
};

NS_CC_END

#endif
