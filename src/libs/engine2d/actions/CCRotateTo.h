/*
 * Declares the turn to an absolute angle; the destination outlives a run, while start and
 * difference are taken anew at each start.
 */
#ifndef ENGINE2D_ACTIONS_CCROTATETO_H
#define ENGINE2D_ACTIONS_CCROTATETO_H

#include "actions/CCActionInterval.h"

NS_CC_BEGIN

// Turns the target to an angle (degrees) the short way round.
class CCRotateTo : public CCActionInterval
{
public:
    CCRotateTo();

    // One angle serves both axes; separate angles go through initWithDuration.
    static CCRotateTo* create(float duration, float deltaAngle);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;

    virtual bool initWithDuration(float duration, float deltaAngleX, float deltaAngleY);

private:
    float m_dstAngleX;
    float m_startAngleX;
    // Signed turn from start to destination, scaled by the progress in update.
    float m_diffAngleX;
    float m_dstAngleY;
    float m_startAngleY;
    float m_diffAngleY;
};

NS_CC_END

#endif
