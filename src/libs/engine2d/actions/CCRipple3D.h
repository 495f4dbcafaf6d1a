/*
 * Declares the ripple grid action and its settings: centre, radius, wave count, amplitude and
 * amplitude rate. Update reads them afresh, so a setter called during a run shows from the next
 * update on.
 */
#ifndef ENGINE2D_ACTIONS_CCRIPPLE3D_H
#define ENGINE2D_ACTIONS_CCRIPPLE3D_H

#include "actions/CCGrid3DAction.h"

NS_CC_BEGIN

// Sends rings of waves out from a centre, fading towards its radius.
class CCRipple3D : public CCGrid3DAction
{
public:
    CCRipple3D();

    static CCRipple3D* create(float duration, const CCSize& gridSize, const CCPoint& position, float radius,
                              unsigned int waves, float amplitude);

    using CCGrid3DAction::initWithDuration;
    // The using declaration above keeps the inherited overloads callable, which this one would
    // otherwise hide.
    bool initWithDuration(float duration, const CCSize& gridSize, const CCPoint& position, float radius,
                          unsigned int waves, float amplitude);

    const CCPoint& getPosition() const { return m_position; }
    void setPosition(const CCPoint& position) { m_position = position; }
    float getAmplitude() const { return m_fAmplitude; }
    void setAmplitude(float fAmplitude) { m_fAmplitude = fAmplitude; }
    float getAmplitudeRate() override { return m_fAmplitudeRate; }
    // Multiplies the amplitude: 0 flattens the ripple, 1 shows it in full.
    void setAmplitudeRate(float fAmplitudeRate) override { m_fAmplitudeRate = fAmplitudeRate; }

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;

protected:
    CCPoint m_position;
    float m_fRadius;
    unsigned int m_nWaves;
    float m_fAmplitude;
    float m_fAmplitudeRate;
};

NS_CC_END

#endif
