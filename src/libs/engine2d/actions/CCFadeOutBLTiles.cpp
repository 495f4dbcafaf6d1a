/*
 * Supplies the variant of the tile fade that ends at the bottom left: testFunc moves the front,
 * while the inherited update walks the grid and shrinks tiles by its result.
 */
#include "actions/CCFadeOutBLTiles.h"

#include <cmath>

#include "actions/CCCopyChain.h"
#include "actions/CCGridEffectMath.h"

NS_CC_BEGIN

CCFadeOutBLTiles* CCFadeOutBLTiles::create(float duration, const CCSize& gridSize)
{
    CCFadeOutBLTiles* pAction = new CCFadeOutBLTiles();
    if (!pAction->initWithDuration(duration, gridSize))
    {
        pAction->release();
        return nullptr;
    }
    pAction->autorelease();
    return pAction;
}

CCObject* CCFadeOutBLTiles::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCFadeOutBLTiles> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    chain.copy()->initWithDuration(getDuration(), m_sGridSize);
    return chain.copy();
}

float CCFadeOutBLTiles::testFunc(const CCSize& pos, float time)
{
    const float nx = m_sGridSize.width * (1.0f - time);
    const float ny = m_sGridSize.height * (1.0f - time);
    // Tile (0, 0) would divide by zero, so it counts as whole.
    if ((pos.width + pos.height) == 0.0f)
    {
        return 1.0f;
    }
    // On a 4 by 4 grid at time 0.5 the base is 4 / 6 for tile (3, 3) and 4 / 2 for (1, 1), so the
    // far corner goes first.
    return powf((nx + ny) / (pos.width + pos.height), kCCFadeTilesSharpness);
}

NS_CC_END
