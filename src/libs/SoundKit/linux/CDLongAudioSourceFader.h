#ifndef SOUNDKIT_CDLONGAUDIOSOURCEFADER_H
#define SOUNDKIT_CDLONGAUDIOSOURCEFADER_H

#include "CDPropertyModifier.h"

class CDLongAudioSource;

// Drives the volume of a long-audio source; completing pauses it.
class CDLongAudioSourceFader : public CDPropertyModifier
{
public:
    // Autoreleased, or null when the target is not a CDLongAudioSource.
    static CDLongAudioSourceFader* create(engine2d::CCObject* theTarget, tCDInterpolationType type, float startVal, float endVal);

protected:
    void _setTargetProperty(float value) override;
    float _getTargetProperty() override;
    void _stopTarget() override;
    bool _allowableType(engine2d::CCObject* candidate) override;

private:
    CDLongAudioSource* _typedTarget() const;
};

#endif
