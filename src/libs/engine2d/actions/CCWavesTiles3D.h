/*
 * Declares the tiled counterpart of the depth wave: it builds on the tiled grid action, whose
 * tiles have corners of their own and can part from their neighbours. Amplitude and rate stay
 * adjustable after initialisation.
 */
#ifndef ENGINE2D_ACTIONS_CCWAVESTILES3D_H
#define ENGINE2D_ACTIONS_CCWAVESTILES3D_H

#include "actions/CCTiledGrid3DAction.h"

NS_CC_BEGIN

// Lifts and lowers whole tiles in a wave running across the picture.
class CCWavesTiles3D : public CCTiledGrid3DAction
{
public:
    CCWavesTiles3D();

    static CCWavesTiles3D* create(float duration, const CCSize& gridSize, unsigned int waves, float amplitude);

    using CCTiledGrid3DAction::initWithDuration;
    // Virtual, so a subclass's override is also the one that create-style code and copyWithZone
    // reach through a pointer.
    virtual bool initWithDuration(float duration, const CCSize& gridSize, unsigned int waves, float amplitude);

    float getAmplitude() const { return m_fAmplitude; }
    void setAmplitude(float fAmplitude) { m_fAmplitude = fAmplitude; }
    float getAmplitudeRate() override { return m_fAmplitudeRate; }
    void setAmplitudeRate(float fAmplitudeRate) override { m_fAmplitudeRate = fAmplitudeRate; }

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;

protected:
    unsigned int m_nWaves;
    float m_fAmplitude;
    float m_fAmplitudeRate;
};

NS_CC_END

#endif
