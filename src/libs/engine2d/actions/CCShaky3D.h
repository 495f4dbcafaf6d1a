/*
 * Declares the shaking of shared grid points, which keeps neighbouring cells joined.
 */
#ifndef ENGINE2D_ACTIONS_CCSHAKY3D_H
#define ENGINE2D_ACTIONS_CCSHAKY3D_H

#include "actions/CCGrid3DAction.h"

NS_CC_BEGIN

// Jitters every grid point by a random offset on each update.
class CCShaky3D : public CCGrid3DAction
{
public:
    CCShaky3D();

    static CCShaky3D* create(float duration, const CCSize& gridSize, int range, bool shakeZ);

    using CCGrid3DAction::initWithDuration;
    // Declaring this overload would hide the inherited ones without the using line above.
    bool initWithDuration(float duration, const CCSize& gridSize, int range, bool shakeZ);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;

protected:
    // Range handed to the random offset of each shaken axis.
    int m_nRandrange;
    bool m_bShakeZ;
};

NS_CC_END

#endif
