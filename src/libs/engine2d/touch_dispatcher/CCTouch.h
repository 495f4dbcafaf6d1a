#ifndef ENGINE2D_TOUCH_DISPATCHER_CCTOUCH_H
#define ENGINE2D_TOUCH_DISPATCHER_CCTOUCH_H

#include "cocoa/CCGeometry.h"
#include "cocoa/CCObject.h"

NS_CC_BEGIN

// One finger, tracked by the GL view in one of its touch slots. Points are in view
// coordinates: design points, origin at the top-left corner, y growing downwards.
class CCTouch : public CCObject
{
public:
    CCTouch();
    ~CCTouch() override;

    // Called for every event of the finger; the first call also fixes the start point.
    void setTouchInfo(int id, float x, float y);
    int getID() const { return m_nId; }

    CCPoint getLocationInView() const { return m_point; }
    CCPoint getPreviousLocationInView() const { return m_prevPoint; }
    CCPoint getStartLocationInView() const { return m_startPoint; }

    // The same points in GL coordinates, through the director.
    CCPoint getLocation() const;
    CCPoint getPreviousLocation() const;
    CCPoint getDelta() const;

private:
    int m_nId;
    bool m_startPointCaptured;
    CCPoint m_startPoint;
    CCPoint m_point;
    CCPoint m_prevPoint;
};

NS_CC_END

#endif
