#ifndef ENGINE2D_ACTIONS_CCMOVEBY_H
#define ENGINE2D_ACTIONS_CCMOVEBY_H

#include "actions/CCActionInterval.h"
#include "cocoa/CCGeometry.h"

NS_CC_BEGIN

// Moves the target by a delta. Movements that something else gives the node meanwhile
// are added to the path, so several position actions on one node add up.
class CCMoveBy : public CCActionInterval
{
public:
    CCMoveBy();

    static CCMoveBy* create(float duration, const CCPoint& deltaPosition);

    bool initWithDuration(float duration, const CCPoint& deltaPosition);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;
    CCActionInterval* reverse() override;

    // The update of this very class, for the actions that hold it and know its class (see
    // ccIntervalUpdateOf); defined in CCIntervalDispatch.h, where the compiler can inline it.
    // A target known to keep the node's own accessors is read and written through them.
    template <bool TargetKeepsAccessors>
    inline void updateDirectly(float time);

    // Places the target at start + offset, after shifting start by whatever moved the
    // target since the previous placement; previous becomes the placed point. Shared by the
    // position actions that add up with others.
    template <bool TargetKeepsAccessors = false>
    static inline void placeStacked(CCNode* pTarget, CCPoint& startPosition, CCPoint& previousPosition,
                                    const CCPoint& offset);

protected:
    CCPoint m_positionDelta;
    CCPoint m_startPosition;
    CCPoint m_previousPosition;
};

NS_CC_END

#endif
