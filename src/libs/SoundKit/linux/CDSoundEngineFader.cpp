/*
 * Ties the generic property modifier to the master gain of the sound engine: interpolated values
 * are written there, the current one is read from there, and stopping the target stops all its
 * sounds.
 */
#include "CDSoundEngineFader.h"

#include "CDSoundEngine.h"

CDSoundEngineFader* CDSoundEngineFader::create(engine2d::CCObject* theTarget, tCDInterpolationType type, float startVal, float endVal)
{
    CDSoundEngineFader* modifier = new CDSoundEngineFader();
    if (modifier->init(theTarget, type, startVal, endVal))
    {
        modifier->autorelease();
        return modifier;
    }
    modifier->release();
    return nullptr;
}

CDSoundEngine* CDSoundEngineFader::_typedTarget() const
{
    // The unchecked cast holds only for a target that has passed _allowableType.
    return static_cast<CDSoundEngine*>(target);
}

void CDSoundEngineFader::_setTargetProperty(float value)
{
    _typedTarget()->setMasterGain(value);
}

float CDSoundEngineFader::_getTargetProperty()
{
    return _typedTarget()->masterGain();
}

void CDSoundEngineFader::_stopTarget()
{
    _typedTarget()->stopAllSounds();
}

bool CDSoundEngineFader::_allowableType(engine2d::CCObject* candidate)
{
    return dynamic_cast<CDSoundEngine*>(candidate) != nullptr;
}
