#ifndef ENGINE2D_ACTIONS_EXTRAACTION_H
#define ENGINE2D_ACTIONS_EXTRAACTION_H

#include "actions/CCFiniteTimeAction.h"

NS_CC_BEGIN

// An empty action of no duration: the partner of a lone action in a sequence or spawn.
class ExtraAction : public CCFiniteTimeAction
{
public:
    static ExtraAction* create();

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    void step(float dt) override;
    ExtraAction* reverse() override;
};

NS_CC_END

#endif
