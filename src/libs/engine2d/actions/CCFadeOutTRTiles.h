#ifndef ENGINE2D_ACTIONS_CCFADEOUTTRTILES_H
#define ENGINE2D_ACTIONS_CCFADEOUTTRTILES_H

#include "actions/CCTiledGrid3DAction.h"

NS_CC_BEGIN

// Shrinks the tiles away, from the bottom-left corner towards the top right.
class CCFadeOutTRTiles : public CCTiledGrid3DAction
{
public:
    static CCFadeOutTRTiles* create(float duration, const CCSize& gridSize);

    // How much of the tile at pos shows at the time: 0 off, below 1 shrunk, else whole.
    virtual float testFunc(const CCSize& pos, float time);
    virtual void transformTile(const CCPoint& pos, float distance);

    void turnOnTile(const CCPoint& pos);
    void turnOffTile(const CCPoint& pos);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
};

NS_CC_END

#endif
