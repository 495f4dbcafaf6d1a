/*
 * Makes a tiled grid vanish along a diagonal front that starts at the bottom left. On each update,
 * testFunc rates every tile from its position and the time, and the rating decides whether the
 * tile is hidden, shrunk or whole. Subclasses change the direction by overriding testFunc, and the
 * way tiles shrink by overriding transformTile.
 */
#include "actions/CCFadeOutTRTiles.h"

#include <cmath>
#include <cstring>

#include "actions/CCCopyChain.h"
#include "actions/CCGridEffectMath.h"
#include "base_nodes/CCNode.h"
#include "effects/CCGridBase.h"

NS_CC_BEGIN

CCFadeOutTRTiles* CCFadeOutTRTiles::create(float duration, const CCSize& gridSize)
{
    CCFadeOutTRTiles* pAction = new CCFadeOutTRTiles();
    if (!pAction->initWithDuration(duration, gridSize))
    {
        pAction->release();
        return nullptr;
    }
    pAction->autorelease();
    return pAction;
}

CCObject* CCFadeOutTRTiles::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCFadeOutTRTiles> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    chain.copy()->initWithDuration(getDuration(), m_sGridSize);
    return chain.copy();
}

float CCFadeOutTRTiles::testFunc(const CCSize& pos, float time)
{
    const float nx = m_sGridSize.width * time;
    const float ny = m_sGridSize.height * time;
    // At time 0 the front has not moved, and dividing by it would fail, so tiles stay whole.
    if ((nx + ny) == 0.0f)
    {
        return 1.0f;
    }
    // On a 4 by 4 grid at time 0.5, tile (1, 1) has base 2 / 4 and (3, 3) has 6 / 4, which leaves
    // it whole.
    return powf((pos.width + pos.height) / (nx + ny), kCCFadeTilesSharpness);
}

void CCFadeOutTRTiles::turnOnTile(const CCPoint& pos)
{
    setTile(pos, originalTile(pos));
}

void CCFadeOutTRTiles::turnOffTile(const CCPoint& pos)
{
    ccQuad3 coords;
    // Four corners at one point give the tile no area, which hides it.
    memset(&coords, 0, sizeof(ccQuad3));
    setTile(pos, coords);
}

void CCFadeOutTRTiles::transformTile(const CCPoint& pos, float distance)
{
    // Starting from the original corners keeps repeated updates from compounding the shrinkage.
    ccQuad3 coords = originalTile(pos);
    const CCPoint& step = getTarget()->getGrid()->getStep();
    // With a step of 20 and distance 0.5, each side moves in by 5.
    const float dx = (step.x / 2) * (1.0f - distance);
    const float dy = (step.y / 2) * (1.0f - distance);

    coords.bl.x += dx;
    coords.bl.y += dy;
    coords.br.x -= dx;
    coords.br.y += dy;
    coords.tl.x += dx;
    coords.tl.y -= dy;
    coords.tr.x -= dx;
    coords.tr.y -= dy;
    setTile(pos, coords);
}

void CCFadeOutTRTiles::update(float time)
{
    if (!hasGrid())
    {
        return;
    }
    const unsigned int columns = gridColumns();
    const unsigned int rows = gridRows();
    for (unsigned int i = 0; i < columns; ++i)
    {
        for (unsigned int j = 0; j < rows; ++j)
        {
            const CCPoint pos = ccGridPosition(i, j);
            const float distance = testFunc(CCSize(pos.x, pos.y), time);
            if (distance == 0.0f)
            {
                turnOffTile(pos);
            }
            else if (distance < 1.0f)
            {
                transformTile(pos, distance);
            }
            else
            {
                turnOnTile(pos);
            }
        }
    }
}

NS_CC_END
