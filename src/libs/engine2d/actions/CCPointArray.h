#ifndef ENGINE2D_ACTIONS_CCPOINTARRAY_H
#define ENGINE2D_ACTIONS_CCPOINTARRAY_H

#include <vector>

#include "cocoa/CCGeometry.h"
#include "cocoa/CCObject.h"

NS_CC_BEGIN

// An ordered list of control points. The array owns every point: points are copied in and
// deleted when removed, replaced wholesale or destroyed.
class CCPointArray : public CCObject
{
public:
    CCPointArray();
    ~CCPointArray() override;

    // The capacity is accepted for compatibility; no room is reserved.
    static CCPointArray* create(unsigned int capacity);
    bool initWithCapacity(unsigned int capacity);

    void addControlPoint(CCPoint controlPoint);
    // Index outside 0..count is ignored.
    void insertControlPoint(const CCPoint& controlPoint, unsigned int index);
    // Index outside 0..count - 1 is ignored.
    void replaceControlPoint(const CCPoint& controlPoint, unsigned int index);
    // The index is clamped to the list, so the point before the first is the first and the
    // points past the end are the last. An empty array answers (0, 0).
    CCPoint getControlPointAtIndex(int index);
    // Index outside 0..count - 1 is ignored.
    void removeControlPointAtIndex(unsigned int index);
    unsigned int count();

    CCPointArray* reverse();
    void reverseInline();

    const std::vector<CCPoint*>* getControlPoints();
    void setControlPoints(std::vector<CCPoint*>* controlPoints);

    CCObject* copyWithZone(CCZone* pZone) override;

private:
    void deletePoints();

    std::vector<CCPoint*>* m_pControlPoints;
};

NS_CC_END

#endif
