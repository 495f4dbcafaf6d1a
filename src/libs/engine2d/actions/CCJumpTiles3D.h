/*
 * Declares a tile effect whose depth shift is a sine scaled by amplitude times amplitude rate,
 * both read afresh on each update.
 */
#ifndef ENGINE2D_ACTIONS_CCJUMPTILES3D_H
#define ENGINE2D_ACTIONS_CCJUMPTILES3D_H

#include "actions/CCTiledGrid3DAction.h"

NS_CC_BEGIN

// Makes the tiles jump, neighbours in opposite phase like a chequerboard.
class CCJumpTiles3D : public CCTiledGrid3DAction
{
public:
    CCJumpTiles3D();

    static CCJumpTiles3D* create(float duration, const CCSize& gridSize, unsigned int numberOfJumps, float amplitude);

    using CCTiledGrid3DAction::initWithDuration;
    // This overload would hide the inherited ones without the using line above.
    bool initWithDuration(float duration, const CCSize& gridSize, unsigned int numberOfJumps, float amplitude);

    float getAmplitude() const { return m_fAmplitude; }
    void setAmplitude(float fAmplitude) { m_fAmplitude = fAmplitude; }
    // A factor on top of the amplitude, reachable through the base class; initialising sets it to
    // 1.
    float getAmplitudeRate() override { return m_fAmplitudeRate; }
    void setAmplitudeRate(float fAmplitudeRate) override { m_fAmplitudeRate = fAmplitudeRate; }

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;

protected:
    // Full sine cycles over the whole action, each taking a tile to both sides of its rest depth.
    unsigned int m_nJumps;
    float m_fAmplitude;
    float m_fAmplitudeRate;
};

NS_CC_END

#endif
