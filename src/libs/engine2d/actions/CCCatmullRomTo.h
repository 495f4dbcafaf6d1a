#ifndef ENGINE2D_ACTIONS_CCCATMULLROMTO_H
#define ENGINE2D_ACTIONS_CCCATMULLROMTO_H

#include "actions/CCCardinalSplineTo.h"

NS_CC_BEGIN

// A cardinal-spline move through absolute points with the tension fixed at 0.5.
class CCCatmullRomTo : public CCCardinalSplineTo
{
public:
    static CCCatmullRomTo* create(float dt, CCPointArray* points);

    bool initWithDuration(float dt, CCPointArray* points);

    CCObject* copyWithZone(CCZone* pZone) override;
};

NS_CC_END

#endif
