/*
 * Moves a property of a retained target between two values. The caller drives it by calling modify
 * with a growing fraction; the interpolator supplies the value and the virtual hooks apply it. The
 * interpolator is null until init succeeds, so init has to come before modify and the setters that
 * forward to it.
 */
#include "CDPropertyModifier.h"

CDPropertyModifier::CDPropertyModifier()
    : target(nullptr)
    , startValue_(0.0f)
    , endValue_(0.0f)
    , interpolator(nullptr)
    , stopTargetWhenComplete_(false)
{
}

CDPropertyModifier::~CDPropertyModifier()
{
    CC_SAFE_RELEASE(target);
    CC_SAFE_RELEASE(interpolator);
}

bool CDPropertyModifier::init(engine2d::CCObject* theTarget, tCDInterpolationType type, float startVal, float endVal)
{
    // Checked before anything changes, so a refused target leaves an earlier setup in place.
    if (!theTarget || !_allowableType(theTarget))
    {
        return false;
    }
    // Retained before the old target is released, so that passing the same object again cannot
    // destroy it in between.
    theTarget->retain();
    CC_SAFE_RELEASE(target);
    target = theTarget;
    startValue_ = startVal;
    endValue_ = endVal;
    CC_SAFE_RELEASE(interpolator);
    interpolator = new CDFloatInterpolator();
    interpolator->init(type, startVal, endVal);
    stopTargetWhenComplete_ = false;
    return true;
}

void CDPropertyModifier::modify(float t)
{
    if (t < 1.0f)
    {
        _setTargetProperty(interpolator->interpolate(t));
        return;
    }
    // From 1 on the stored end value is set directly, so the property lands on it exactly, without
    // rounding from the interpolation.
    _setTargetProperty(endValue_);
    if (stopTargetWhenComplete_)
    {
        _stopTarget();
    }
}

void CDPropertyModifier::setStartValue(float value)
{
    startValue_ = value;
    interpolator->setStart(value);
}

void CDPropertyModifier::setEndValue(float value)
{
    endValue_ = value;
    interpolator->setEnd(value);
}

tCDInterpolationType CDPropertyModifier::interpolationType() const
{
    return interpolator->interpolationType();
}

void CDPropertyModifier::setInterpolationType(tCDInterpolationType type)
{
    interpolator->setInterpolationType(type);
}

void CDPropertyModifier::_setTargetProperty(float value)
{
    CC_UNUSED_PARAM(value);
}

float CDPropertyModifier::_getTargetProperty()
{
    return 0.0f;
}

void CDPropertyModifier::_stopTarget()
{
}

bool CDPropertyModifier::_allowableType(engine2d::CCObject* candidate)
{
    CC_UNUSED_PARAM(candidate);
    return true;
}
