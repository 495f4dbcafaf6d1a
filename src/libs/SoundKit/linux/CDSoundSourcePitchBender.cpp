/*
 * Ties the generic property modifier to the pitch of one sound source, for reading and writing,
 * and stops that source when the modifier stops its target.
 */
#include "CDSoundSourcePitchBender.h"

#include "CDSoundSource.h"

CDSoundSourcePitchBender* CDSoundSourcePitchBender::create(engine2d::CCObject* theTarget, tCDInterpolationType type, float startVal, float endVal)
{
    CDSoundSourcePitchBender* modifier = new CDSoundSourcePitchBender();
    if (modifier->init(theTarget, type, startVal, endVal))
    {
        modifier->autorelease();
        return modifier;
    }
    modifier->release();
    return nullptr;
}

CDSoundSource* CDSoundSourcePitchBender::_typedTarget() const
{
    return static_cast<CDSoundSource*>(target);
}

void CDSoundSourcePitchBender::_setTargetProperty(float value)
{
    // OpenAL takes pitch as a multiplier: 1.0 leaves the sound as recorded, 2.0 plays it twice as
    // fast and an octave higher.
    _typedTarget()->setPitch(value);
}

float CDSoundSourcePitchBender::_getTargetProperty()
{
    return _typedTarget()->pitch();
}

void CDSoundSourcePitchBender::_stopTarget()
{
    _typedTarget()->stop();
}

bool CDSoundSourcePitchBender::_allowableType(engine2d::CCObject* candidate)
{
    return dynamic_cast<CDSoundSource*>(candidate) != nullptr;
}
