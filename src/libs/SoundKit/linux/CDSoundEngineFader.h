#ifndef SOUNDKIT_CDSOUNDENGINEFADER_H
#define SOUNDKIT_CDSOUNDENGINEFADER_H

#include "CDPropertyModifier.h"

class CDSoundEngine;

// Drives the master gain of the sound engine; completing stops every sound.
class CDSoundEngineFader : public CDPropertyModifier
{
public:
    // Autoreleased, or null when the target is not a CDSoundEngine.
    static CDSoundEngineFader* create(engine2d::CCObject* theTarget, tCDInterpolationType type, float startVal, float endVal);

protected:
    void _setTargetProperty(float value) override;
    float _getTargetProperty() override;
    void _stopTarget() override;
    bool _allowableType(engine2d::CCObject* candidate) override;

private:
    CDSoundEngine* _typedTarget() const;
};

#endif
