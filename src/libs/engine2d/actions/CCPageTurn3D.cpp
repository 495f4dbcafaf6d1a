#include "actions/CCPageTurn3D.h"

#include <algorithm>
#include <cmath>

#include "actions/CCActionMath.h"
#include "actions/CCCopyChain.h"
#include "actions/CCGridEffectMath.h"

NS_CC_BEGIN

namespace {

// The apex of the cone the page curls over starts below the bottom edge and, after a
// quarter of the turn, drops away ever faster.
const float kStartDelay = 0.25f;
const float kApexDrop = 500.0f;
const float kApexStart = -100.0f;
// How much of the curl's depth shows, and the depth the flat page keeps.
const float kDepthDivisor = 7.0f;
const float kMinDepth = 0.5f;

} // namespace

CCPageTurn3D* CCPageTurn3D::create(float duration, const CCSize& gridSize)
{
    CCPageTurn3D* pAction = new CCPageTurn3D();
    if (!pAction->initWithDuration(duration, gridSize))
    {
        pAction->release();
        return nullptr;
    }
    pAction->autorelease();
    return pAction;
}

CCObject* CCPageTurn3D::copyWithZone(CCZone* pZone)
{
    CCCopyChain<CCPageTurn3D> chain(pZone);
    CCActionInterval::copyWithZone(chain.zone());
    chain.copy()->initWithDuration(getDuration(), m_sGridSize);
    return chain.copy();
}

void CCPageTurn3D::update(float time)
{
    if (!hasGrid())
    {
        return;
    }
    const float tt = std::max(0.0f, time - kStartDelay);
    const float deltaAy = tt * tt * kApexDrop;
    const float ay = kApexStart - deltaAy;

    const float deltaTheta = -kCCActionHalfPi * sqrtf(time);
    const float theta = kCCActionHalfPi + deltaTheta;
    const float sinTheta = sinf(theta);
    const float cosTheta = cosf(theta);

    const unsigned int columns = gridColumns();
    const unsigned int rows = gridRows();
    for (unsigned int i = 0; i <= columns; ++i)
    {
        for (unsigned int j = 0; j <= rows; ++j)
        {
            const CCPoint pos = ccGridPosition(i, j);
            ccVertex3F p = originalVertex(pos);
            const float R = sqrtf((p.x * p.x) + ((p.y - ay) * (p.y - ay)));
            if (sinTheta == 0.0f)
            {
                // The fully turned page: the limit of the curl below, which would
                // divide by zero here.
                p.x = 0.0f;
                p.y = R + ay;
                p.z = kMinDepth;
                setVertex(pos, p);
                continue;
            }
            const float r = R * sinTheta;
            const float alpha = asinf(p.x / R);
            const float beta = alpha / sinTheta;
            const float cosBeta = cosf(beta);

            p.x = beta <= kCCActionPi ? r * sinf(beta) : 0.0f;
            p.y = R + ay - (r * (1 - cosBeta) * sinTheta);
            p.z = (r * (1 - cosBeta) * cosTheta) / kDepthDivisor;
            if (p.z < kMinDepth)
            {
                p.z = kMinDepth;
            }
            setVertex(pos, p);
        }
    }
}

NS_CC_END
