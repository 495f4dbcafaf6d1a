#ifndef ENGINE2D_ACTIONS_CCCARDINALSPLINEAT_H
#define ENGINE2D_ACTIONS_CCCARDINALSPLINEAT_H

#include "cocoa/CCGeometry.h"

NS_CC_BEGIN

// The point at local time t (0..1) on the cardinal-spline segment from p1 to p2, with p0
// the point before it and p3 the point after it. Tension 0.5 gives a Catmull-Rom spline.
CCPoint ccCardinalSplineAt(const CCPoint& p0, const CCPoint& p1, const CCPoint& p2, const CCPoint& p3, float tension, float t);

NS_CC_END

#endif
