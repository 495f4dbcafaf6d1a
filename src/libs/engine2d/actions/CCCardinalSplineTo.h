#ifndef ENGINE2D_ACTIONS_CCCARDINALSPLINETO_H
#define ENGINE2D_ACTIONS_CCCARDINALSPLINETO_H

#include "actions/CCActionInterval.h"
#include "cocoa/CCGeometry.h"

NS_CC_BEGIN

class CCPointArray;

// The tension that makes a cardinal spline a Catmull-Rom spline.
constexpr float kCCCatmullRomTension = 0.5f;

// Moves the target along a cardinal spline through absolute control points. Movements
// that something else gives the node are added to the path.
class CCCardinalSplineTo : public CCActionInterval
{
public:
    CCCardinalSplineTo();
    ~CCCardinalSplineTo() override;

    static CCCardinalSplineTo* create(float duration, CCPointArray* points, float tension);

    bool initWithDuration(float duration, CCPointArray* points, float tension);
    // Refuses an array without points; the creates call it before allocating, so a script
    // error raised by the assertion leaks nothing.
    static void assertControlPoints(CCPointArray* points);

    CCPointArray* getPoints() { return m_pPoints; }
    void setPoints(CCPointArray* points);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;
    CCActionInterval* reverse() override;

    virtual void updatePosition(CCPoint& newPos);

protected:
    CCPointArray* m_pPoints;
    float m_fDeltaT;
    float m_fTension;
    CCPoint m_previousPosition;
    CCPoint m_accumulatedDiff;

private:
    CCPoint splinePositionAt(float time);
};

NS_CC_END

#endif
