#ifndef ENGINE2D_ACTIONS_CCMOVETO_H
#define ENGINE2D_ACTIONS_CCMOVETO_H

#include "actions/CCMoveBy.h"

NS_CC_BEGIN

// Moves the target to a position: a move by the distance from wherever it starts.
class CCMoveTo : public CCMoveBy
{
public:
    static CCMoveTo* create(float duration, const CCPoint& position);

    bool initWithDuration(float duration, const CCPoint& position);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;

private:
    CCPoint m_endPosition;
};

NS_CC_END

#endif
