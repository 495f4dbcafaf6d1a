/*
 * Ties the generic property modifier to the gain of one sound source, for reading and writing, and
 * stops that source when the modifier stops its target.
 */
#include "CDSoundSourceFader.h"

#include "CDSoundSource.h"

CDSoundSourceFader* CDSoundSourceFader::create(engine2d::CCObject* theTarget, tCDInterpolationType type, float startVal, float endVal)
{
    CDSoundSourceFader* modifier = new CDSoundSourceFader();
    if (modifier->init(theTarget, type, startVal, endVal))
    {
        modifier->autorelease();
        return modifier;
    }
    modifier->release();
    return nullptr;
}

CDSoundSource* CDSoundSourceFader::_typedTarget() const
{
    return static_cast<CDSoundSource*>(target);
}

void CDSoundSourceFader::_setTargetProperty(float value)
{
    // On a muted source this changes only the remembered gain, so the fade goes on unheard and
    // unmuting picks up the value reached.
    _typedTarget()->setGain(value);
}

float CDSoundSourceFader::_getTargetProperty()
{
    return _typedTarget()->gain();
}

void CDSoundSourceFader::_stopTarget()
{
    _typedTarget()->stop();
}

bool CDSoundSourceFader::_allowableType(engine2d::CCObject* candidate)
{
    return dynamic_cast<CDSoundSource*>(candidate) != nullptr;
}
