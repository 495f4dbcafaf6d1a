/*
 * Declares the tile version of the shaking effect; tiles own their corners, so neighbours can come
 * apart.
 */
#ifndef ENGINE2D_ACTIONS_CCSHAKYTILES3D_H
#define ENGINE2D_ACTIONS_CCSHAKYTILES3D_H

#include "actions/CCTiledGrid3DAction.h"

NS_CC_BEGIN

// Jitters every tile by its own random offsets on each update.
class CCShakyTiles3D : public CCTiledGrid3DAction
{
public:
    CCShakyTiles3D();

    static CCShakyTiles3D* create(float duration, const CCSize& gridSize, int range, bool shakeZ);

    using CCTiledGrid3DAction::initWithDuration;
    // The using line above keeps the inherited overloads visible beside this one.
    virtual bool initWithDuration(float duration, const CCSize& gridSize, int range, bool shakeZ);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;

protected:
    // Range of the random offsets, passed unchanged to ccGridShakeQuad.
    int m_nRandrange;
    bool m_bShakeZ;
};

NS_CC_END

#endif
