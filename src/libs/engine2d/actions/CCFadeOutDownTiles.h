/*
 * Declares the top-down variant of CCFadeOutUpTiles: the tile test is replaced, while the vertical
 * flattening and the update loop are inherited.
 */
#ifndef ENGINE2D_ACTIONS_CCFADEOUTDOWNTILES_H
#define ENGINE2D_ACTIONS_CCFADEOUTDOWNTILES_H

#include "actions/CCFadeOutUpTiles.h"

NS_CC_BEGIN

// Flattens the rows away, from the top downwards.
class CCFadeOutDownTiles : public CCFadeOutUpTiles
{
public:
    static CCFadeOutDownTiles* create(float duration, const CCSize& gridSize);

    float testFunc(const CCSize& pos, float time) override;
    CCObject* copyWithZone(CCZone* pZone) override;
};

NS_CC_END

#endif
