/*
 * Fades a tiled grid row by row from the top: testFunc rates each row by its height, and the base
 * classes reshape the tiles.
 */
#include "actions/CCFadeOutDownTiles.h"

#include <cmath>

#include "actions/CCCopyChain.h"
#include "actions/CCGridEffectMath.h"

NS_CC_BEGIN

CCFadeOutDownTiles* CCFadeOutDownTiles::create(float duration, const CCSize& gridSize)
{
    CCFadeOutDownTiles* pAction = new CCFadeOutDownTiles();
    if (!pAction->initWithDuration(duration, gridSize))
    {
        pAction->release();
        return nullptr;
    }
    pAction->autorelease();
    return pAction;
}

CCObject* CCFadeOutDownTiles::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCFadeOutDownTiles> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    chain.copy()->initWithDuration(getDuration(), m_sGridSize);
    return chain.copy();
}

float CCFadeOutDownTiles::testFunc(const CCSize& pos, float time)
{
    const float ny = m_sGridSize.height * (1.0f - time);
    // The bottom row would divide by zero, so it counts as whole.
    if (pos.height == 0.0f)
    {
        return 1.0f;
    }
    // With 4 rows at time 0.5 the base is 2 / 3 for row 3 and 2 / 1 for row 1.
    return powf(ny / pos.height, kCCFadeTilesSharpness);
}

NS_CC_END
