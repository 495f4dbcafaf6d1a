#ifndef ENGINE2D_ACTIONS_CCFADEOUTBLTILES_H
#define ENGINE2D_ACTIONS_CCFADEOUTBLTILES_H

#include "actions/CCFadeOutTRTiles.h"

NS_CC_BEGIN

// Shrinks the tiles away, from the top-right corner towards the bottom left.
class CCFadeOutBLTiles : public CCFadeOutTRTiles
{
public:
    static CCFadeOutBLTiles* create(float duration, const CCSize& gridSize);

    float testFunc(const CCSize& pos, float time) override;
    CCObject* copyWithZone(CCZone* pZone) override;
};

NS_CC_END

#endif
