#ifndef ENGINE2D_ACTIONS_CCSHATTEREDTILES3D_H
#define ENGINE2D_ACTIONS_CCSHATTEREDTILES3D_H

#include "actions/CCTiledGrid3DAction.h"

NS_CC_BEGIN

// Throws the tiles apart once, on the first update of its life, and leaves them there.
class CCShatteredTiles3D : public CCTiledGrid3DAction
{
public:
    CCShatteredTiles3D();

    static CCShatteredTiles3D* create(float duration, const CCSize& gridSize, int range, bool shatterZ);

    using CCTiledGrid3DAction::initWithDuration;
    virtual bool initWithDuration(float duration, const CCSize& gridSize, int range, bool shatterZ);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;

protected:
    int m_nRandrange;
    bool m_bOnce;
    bool m_bShatterZ;
};

NS_CC_END

#endif
