#ifndef SOUNDKIT_CDPROPERTYMODIFIER_H
#define SOUNDKIT_CDPROPERTYMODIFIER_H

#include "CDFloatInterpolator.h"
#include "cocoa/CCObject.h"

// Drives one audio property of a target from a start to an end value as the caller advances
// a fraction from 0 to 1; subclasses say which property and how the target stops.
class CDPropertyModifier : public engine2d::CCObject
{
public:
    CDPropertyModifier();
    ~CDPropertyModifier() override;
    // False when the target is not of the kind the modifier drives.
    bool init(engine2d::CCObject* theTarget, tCDInterpolationType type, float startVal, float endVal);

    void modify(float t);

    float startValue() const { return startValue_; }
    void setStartValue(float value);
    float endValue() const { return endValue_; }
    void setEndValue(float value);
    tCDInterpolationType interpolationType() const;
    void setInterpolationType(tCDInterpolationType type);
    bool stopTargetWhenComplete() const { return stopTargetWhenComplete_; }
    void setStopTargetWhenComplete(bool stop) { stopTargetWhenComplete_ = stop; }

protected:
    virtual void _setTargetProperty(float value);
    virtual float _getTargetProperty();
    virtual void _stopTarget();
    virtual bool _allowableType(engine2d::CCObject* candidate);

    engine2d::CCObject* target;

private:
    float startValue_;
    float endValue_;
    CDFloatInterpolator* interpolator;
    bool stopTargetWhenComplete_;
};

#endif
