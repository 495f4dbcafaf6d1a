/*
 * Declares a tile fade that replaces two per-tile steps of CCFadeOutTRTiles, the test made from a
 * position and a time and the transform made from a distance, and inherits the rest.
 */
#ifndef ENGINE2D_ACTIONS_CCFADEOUTUPTILES_H
#define ENGINE2D_ACTIONS_CCFADEOUTUPTILES_H

#include "actions/CCFadeOutTRTiles.h"

NS_CC_BEGIN

// Flattens the rows away, from the bottom upwards.
class CCFadeOutUpTiles : public CCFadeOutTRTiles
{
public:
    static CCFadeOutUpTiles* create(float duration, const CCSize& gridSize);

    float testFunc(const CCSize& pos, float time) override;
    void transformTile(const CCPoint& pos, float distance) override;
    CCObject* copyWithZone(CCZone* pZone) override;
};

NS_CC_END

#endif
