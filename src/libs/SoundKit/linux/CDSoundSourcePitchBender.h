#ifndef SOUNDKIT_CDSOUNDSOURCEPITCHBENDER_H
#define SOUNDKIT_CDSOUNDSOURCEPITCHBENDER_H

#include "CDPropertyModifier.h"

class CDSoundSource;

// Drives the pitch of a sound source; completing stops the source.
class CDSoundSourcePitchBender : public CDPropertyModifier
{
public:
    // Autoreleased, or null when the target is not a CDSoundSource.
    static CDSoundSourcePitchBender* create(engine2d::CCObject* theTarget, tCDInterpolationType type, float startVal, float endVal);

protected:
    void _setTargetProperty(float value) override;
    float _getTargetProperty() override;
    void _stopTarget() override;
    bool _allowableType(engine2d::CCObject* candidate) override;

private:
    CDSoundSource* _typedTarget() const;
};

#endif
