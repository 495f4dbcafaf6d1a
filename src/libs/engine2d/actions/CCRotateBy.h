#ifndef ENGINE2D_ACTIONS_CCROTATEBY_H
#define ENGINE2D_ACTIONS_CCROTATEBY_H

#include "actions/CCActionInterval.h"

NS_CC_BEGIN

// Turns the target by an angle (degrees) from wherever it stands.
class CCRotateBy : public CCActionInterval
{
public:
    CCRotateBy();

    static CCRotateBy* create(float duration, float deltaAngle);
    static CCRotateBy* create(float duration, float deltaAngleX, float deltaAngleY);

    bool initWithDuration(float duration, float deltaAngle);
    bool initWithDuration(float duration, float deltaAngleX, float deltaAngleY);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;
    CCActionInterval* reverse() override;

private:
    float m_angleX;
    float m_startAngleX;
    float m_angleY;
    float m_startAngleY;
};

NS_CC_END

#endif
