/*
 * Declares a grid action that bends the picture within its plane, with one flag for each
 * direction. Amplitude and rate are multiplied together when the vertices are moved, so a rate of
 * 0 flattens the waves while the amplitude is kept.
 */
#ifndef ENGINE2D_ACTIONS_CCWAVES_H
#define ENGINE2D_ACTIONS_CCWAVES_H

#include "actions/CCGrid3DAction.h"

NS_CC_BEGIN

// Waves the picture sideways, up and down, or both.
class CCWaves : public CCGrid3DAction
{
public:
    CCWaves();

    static CCWaves* create(float duration, const CCSize& gridSize, unsigned int waves, float amplitude,
                           bool horizontal, bool vertical);

    using CCGrid3DAction::initWithDuration;
    bool initWithDuration(float duration, const CCSize& gridSize, unsigned int waves, float amplitude,
                          bool horizontal, bool vertical);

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
    // Shifts x by a sine of y; m_bHorizontal shifts y by a sine of x. The parameters take the
    // horizontal flag first.
    bool m_bVertical;
    bool m_bHorizontal;
};

NS_CC_END

#endif
