#ifndef ENGINE2D_ACTIONS_CCPAGETURN3D_H
#define ENGINE2D_ACTIONS_CCPAGETURN3D_H

#include "actions/CCGrid3DAction.h"

NS_CC_BEGIN

// Curls the picture like a page turned from its bottom-right corner.
class CCPageTurn3D : public CCGrid3DAction
{
public:
    static CCPageTurn3D* create(float duration, const CCSize& gridSize);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
};

NS_CC_END

#endif
