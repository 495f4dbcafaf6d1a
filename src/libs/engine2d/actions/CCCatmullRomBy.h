#ifndef ENGINE2D_ACTIONS_CCCATMULLROMBY_H
#define ENGINE2D_ACTIONS_CCCATMULLROMBY_H

#include "actions/CCCardinalSplineBy.h"

NS_CC_BEGIN

// A cardinal-spline move through relative points with the tension fixed at 0.5.
class CCCatmullRomBy : public CCCardinalSplineBy
{
public:
    static CCCatmullRomBy* create(float dt, CCPointArray* points);

    bool initWithDuration(float dt, CCPointArray* points);

    CCObject* copyWithZone(CCZone* pZone) override;
};

NS_CC_END

#endif
