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

    // The update of this very class, for the actions that hold it and know its class (see
    // ccIntervalUpdateOf); defined in CCIntervalDispatch.h, where the compiler can inline it.
    // A target known to keep the node's own accessors is read and written through them.
    template <bool TargetKeepsAccessors>
    inline void updateDirectly(float time);

private:
    float m_angleX;
    float m_startAngleX;
    float m_angleY;
    float m_startAngleY;
};

NS_CC_END

#endif
