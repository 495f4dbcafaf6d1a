#ifndef ENGINE2D_ACTIONS_CCJUMPTO_H
#define ENGINE2D_ACTIONS_CCJUMPTO_H

#include "actions/CCJumpBy.h"

NS_CC_BEGIN

// Jumps the target to a position. The end position is kept apart from the delta it
// yields, so every start aims at the same point.
class CCJumpTo : public CCJumpBy
{
public:
    static CCJumpTo* create(float duration, const CCPoint& position, float height, int jumps);

    bool initWithDuration(float duration, const CCPoint& position, float height, int jumps);

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;

private:
    CCPoint m_endPosition;
};

NS_CC_END

#endif
