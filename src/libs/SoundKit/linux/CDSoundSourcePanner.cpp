/*
 * Ties the generic property modifier to the pan of one sound source, which is the x coordinate of
 * its OpenAL position, and stops that source when the modifier stops its target.
 */
#include "CDSoundSourcePanner.h"

#include "CDSoundSource.h"

CDSoundSourcePanner* CDSoundSourcePanner::create(engine2d::CCObject* theTarget, tCDInterpolationType type, float startVal, float endVal)
{
    CDSoundSourcePanner* modifier = new CDSoundSourcePanner();
    if (modifier->init(theTarget, type, startVal, endVal))
    {
        modifier->autorelease();
        return modifier;
    }
    modifier->release();
    return nullptr;
}

CDSoundSource* CDSoundSourcePanner::_typedTarget() const
{
    return static_cast<CDSoundSource*>(target);
}

void CDSoundSourcePanner::_setTargetProperty(float value)
{
    _typedTarget()->setPan(value);
}

float CDSoundSourcePanner::_getTargetProperty()
{
    return _typedTarget()->pan();
}

void CDSoundSourcePanner::_stopTarget()
{
    _typedTarget()->stop();
}

bool CDSoundSourcePanner::_allowableType(engine2d::CCObject* candidate)
{
    // A null candidate is refused too, as dynamic_cast turns null into null.
    return dynamic_cast<CDSoundSource*>(candidate) != nullptr;
}
