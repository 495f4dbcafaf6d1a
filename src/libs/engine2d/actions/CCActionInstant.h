#ifndef ENGINE2D_ACTIONS_CCACTIONINSTANT_H
#define ENGINE2D_ACTIONS_CCACTIONINSTANT_H

#include "actions/CCFiniteTimeAction.h"

NS_CC_BEGIN

// An action of no duration that does its whole work in one step.
class CCActionInstant : public CCFiniteTimeAction
{
public:
    CCObject* copyWithZone(CCZone* pZone) override;
    bool isDone() override;
    void step(float dt) override;
    void update(float time) override;
    CCFiniteTimeAction* reverse() override;
};

NS_CC_END

#endif
