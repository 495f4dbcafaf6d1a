/*
 * Ties the general property modifier to the volume of a CDLongAudioSource. The base class keeps
 * the target and works out the values, and calls the hooks here to check, set and stop it.
 */
#include "CDLongAudioSourceFader.h"

#include "CDLongAudioSource.h"

CDLongAudioSourceFader* CDLongAudioSourceFader::create(engine2d::CCObject* theTarget, tCDInterpolationType type, float startVal, float endVal)
{
    CDLongAudioSourceFader* modifier = new CDLongAudioSourceFader();
    if (modifier->init(theTarget, type, startVal, endVal))
    {
        modifier->autorelease();
        return modifier;
    }
    modifier->release();
    return nullptr;
}

CDLongAudioSource* CDLongAudioSourceFader::_typedTarget() const
{
    return static_cast<CDLongAudioSource*>(target);
}

void CDLongAudioSourceFader::_setTargetProperty(float value)
{
    _typedTarget()->setVolume(value);
}

float CDLongAudioSourceFader::_getTargetProperty()
{
    return _typedTarget()->volume();
}

void CDLongAudioSourceFader::_stopTarget()
{
    _typedTarget()->pause();
}

bool CDLongAudioSourceFader::_allowableType(engine2d::CCObject* candidate)
{
    // A target that fails this test is turned away by init, which is what lets _typedTarget cast
    // without checking.
    return dynamic_cast<CDLongAudioSource*>(candidate) != nullptr;
}
