/*
 * Flips a one-cell grid over by handing the y coordinate to the inherited flipAcross, which does
 * all the vertex work.
 */
#include "actions/CCFlipY3D.h"

#include "actions/CCCopyChain.h"

NS_CC_BEGIN

CCFlipY3D* CCFlipY3D::create(float duration)
{
    CCFlipY3D* pAction = new CCFlipY3D();
    // The inherited initWithDuration asks for the 1 x 1 grid that flipAcross needs.
    if (!pAction->initWithDuration(duration))
    {
        pAction->release();
        return nullptr;
    }
    pAction->autorelease();
    return pAction;
}

CCObject* CCFlipY3D::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCFlipY3D> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    chain.copy()->initWithSize(m_sGridSize, getDuration());
    return chain.copy();
}

void CCFlipY3D::update(float time)
{
    flipAcross(time, &ccVertex3F::y);
}

NS_CC_END
