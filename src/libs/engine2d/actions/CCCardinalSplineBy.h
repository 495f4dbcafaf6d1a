#ifndef ENGINE2D_ACTIONS_CCCARDINALSPLINEBY_H
#define ENGINE2D_ACTIONS_CCCARDINALSPLINEBY_H

#include "actions/CCCardinalSplineTo.h"

NS_CC_BEGIN

// A cardinal-spline move through points relative to the target's position at start.
class CCCardinalSplineBy : public CCCardinalSplineTo
{
public:
    static CCCardinalSplineBy* create(float duration, CCPointArray* points, float tension);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    CCActionInterval* reverse() override;
    void updatePosition(CCPoint& newPos) override;

protected:
    CCPoint m_startPosition;
};

NS_CC_END

#endif
