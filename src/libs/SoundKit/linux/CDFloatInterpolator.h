#ifndef SOUNDKIT_CDFLOATINTERPOLATOR_H
#define SOUNDKIT_CDFLOATINTERPOLATOR_H

#include "cocoa/CCObject.h"

enum tCDInterpolationType : int
{
    kIT_Linear = 0,
    kIT_SCurve = 1,
    kIT_Exponential = 2
};

// A value between a start and an end along one of three curves, for a fraction 0 to 1.
class CDFloatInterpolator : public engine2d::CCObject
{
public:
    CDFloatInterpolator();
    bool init(tCDInterpolationType type, float startVal, float endVal);
    float interpolate(float t) const;

    float start() const { return start_; }
    void setStart(float value) { start_ = value; }
    float end() const { return end_; }
    void setEnd(float value) { end_ = value; }
    tCDInterpolationType interpolationType() const { return interpolationType_; }
    void setInterpolationType(tCDInterpolationType type) { interpolationType_ = type; }

private:
    tCDInterpolationType interpolationType_;
    float start_;
    float end_;
};

#endif
