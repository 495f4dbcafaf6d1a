/*
 * Declares a grid action that displaces vertices in depth, with a wave count fixed at
 * initialisation and an amplitude that can change while it runs. The rate scales that amplitude
 * and starts at 1.0, which leaves it unaltered.
 */
#ifndef ENGINE2D_ACTIONS_CCWAVES3D_H
#define ENGINE2D_ACTIONS_CCWAVES3D_H

#include "actions/CCGrid3DAction.h"

NS_CC_BEGIN

// Rolls waves through the picture along its depth.
class CCWaves3D : public CCGrid3DAction
{
public:
    CCWaves3D();

    static CCWaves3D* create(float duration, const CCSize& gridSize, unsigned int waves, float amplitude);

    using CCGrid3DAction::initWithDuration;
    // Also resets the amplitude rate, so a rate of one's own has to be set afterwards.
    bool initWithDuration(float duration, const CCSize& gridSize, unsigned int waves, float amplitude);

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
