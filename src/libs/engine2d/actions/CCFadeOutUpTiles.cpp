/*
 * Flattens a tiled grid row by row from the bottom; the inherited update asks testFunc about each
 * tile, and transformTile squeezes it vertically, leaving its width alone.
 */
#include "actions/CCFadeOutUpTiles.h"

#include <cmath>

#include "actions/CCCopyChain.h"
#include "actions/CCGridEffectMath.h"
#include "base_nodes/CCNode.h"
#include "effects/CCGridBase.h"

NS_CC_BEGIN

CCFadeOutUpTiles* CCFadeOutUpTiles::create(float duration, const CCSize& gridSize)
{
    CCFadeOutUpTiles* pAction = new CCFadeOutUpTiles();
    if (!pAction->initWithDuration(duration, gridSize))
    {
        pAction->release();
        return nullptr;
    }
    pAction->autorelease();
    return pAction;
}

CCObject* CCFadeOutUpTiles::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCFadeOutUpTiles> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    chain.copy()->initWithDuration(getDuration(), m_sGridSize);
    return chain.copy();
}

float CCFadeOutUpTiles::testFunc(const CCSize& pos, float time)
{
    const float ny = m_sGridSize.height * time;
    // Time 0 leaves the rows whole and would otherwise divide by zero.
    if (ny == 0.0f)
    {
        return 1.0f;
    }
    // With 4 rows at time 0.5, row 1 has base 1 / 2, while row 3 has 3 / 2 and stays whole.
    return powf(pos.height / ny, kCCFadeTilesSharpness);
}

void CCFadeOutUpTiles::transformTile(const CCPoint& pos, float distance)
{
    ccQuad3 coords = originalTile(pos);
    const CCPoint& step = getTarget()->getGrid()->getStep();
    // A step of 20 and distance 0.5 move top and bottom in by 5 each.
    const float dy = (step.y / 2) * (1.0f - distance);
    coords.bl.y += dy;
    coords.br.y += dy;
    coords.tl.y -= dy;
    coords.tr.y -= dy;
    setTile(pos, coords);
}

NS_CC_END
