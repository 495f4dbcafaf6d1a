/*
 * Declares a grid effect whose sway is scaled by amplitude times amplitude rate, both read on each
 * update, so changes show while it runs.
 */
#ifndef ENGINE2D_ACTIONS_CCLIQUID_H
#define ENGINE2D_ACTIONS_CCLIQUID_H

#include "actions/CCGrid3DAction.h"

NS_CC_BEGIN

// Sways the inner grid points as if the picture were under water; the border stays put.
class CCLiquid : public CCGrid3DAction
{
public:
    CCLiquid();

    static CCLiquid* create(float duration, const CCSize& gridSize, unsigned int waves, float amplitude);

    using CCGrid3DAction::initWithDuration;
    // Without the using line above, this overload would hide the inherited ones.
    bool initWithDuration(float duration, const CCSize& gridSize, unsigned int waves, float amplitude);

    float getAmplitude() const { return m_fAmplitude; }
    void setAmplitude(float fAmplitude) { m_fAmplitude = fAmplitude; }
    // Scales the amplitude without overwriting it; initialising sets it back to 1.
    float getAmplitudeRate() override { return m_fAmplitudeRate; }
    void setAmplitudeRate(float fAmplitudeRate) override { m_fAmplitudeRate = fAmplitudeRate; }

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;

protected:
    // Full sine cycles each moving vertex makes over the action.
    unsigned int m_nWaves;
    float m_fAmplitude;
    float m_fAmplitudeRate;
};

NS_CC_END

#endif
