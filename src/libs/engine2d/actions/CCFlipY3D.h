#ifndef ENGINE2D_ACTIONS_CCFLIPY3D_H
#define ENGINE2D_ACTIONS_CCFLIPY3D_H

#include "actions/CCFlipX3D.h"

NS_CC_BEGIN

// Turns the picture over about its horizontal axis; mirrored top to bottom at the end.
class CCFlipY3D : public CCFlipX3D
{
public:
    static CCFlipY3D* create(float duration);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
};

NS_CC_END

#endif
