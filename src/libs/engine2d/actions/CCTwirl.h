/*
 * Holds the settings of a twisting grid effect: the point it turns about, the number of twirls,
 * and a strength made of an amplitude and a separate rate. The inline setters just store their
 * values and start no grid work themselves.
 */
#ifndef ENGINE2D_ACTIONS_CCTWIRL_H
#define ENGINE2D_ACTIONS_CCTWIRL_H

#include "actions/CCGrid3DAction.h"

NS_CC_BEGIN

// Twists the picture about a point, more strongly the farther a grid point lies from the grid's centre.
class CCTwirl : public CCGrid3DAction
{
public:
    CCTwirl();

    static CCTwirl* create(float duration, const CCSize& gridSize, const CCPoint& position, unsigned int twirls,
                           float amplitude);

    using CCGrid3DAction::initWithDuration;
    // The using declaration above keeps the inherited overloads callable, since this declaration
    // would otherwise hide them by its name.
    bool initWithDuration(float duration, const CCSize& gridSize, const CCPoint& position, unsigned int twirls,
                          float amplitude);

    const CCPoint& getPosition() const { return m_position; }
    void setPosition(const CCPoint& position) { m_position = position; }
    float getAmplitude() const { return m_fAmplitude; }
    void setAmplitude(float fAmplitude) { m_fAmplitude = fAmplitude; }
    float getAmplitudeRate() override { return m_fAmplitudeRate; }
    void setAmplitudeRate(float fAmplitudeRate) override { m_fAmplitudeRate = fAmplitudeRate; }

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;

protected:
    CCPoint m_position;
    unsigned int m_nTwirls;
    float m_fAmplitude;
    float m_fAmplitudeRate;
};

NS_CC_END

#endif
