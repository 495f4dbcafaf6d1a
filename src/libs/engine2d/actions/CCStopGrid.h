#ifndef ENGINE2D_ACTIONS_CCSTOPGRID_H
#define ENGINE2D_ACTIONS_CCSTOPGRID_H

#include "actions/CCActionInstant.h"

NS_CC_BEGIN

// Switches the target's grid off; the grid stays on the node, and the node draws plainly.
class CCStopGrid : public CCActionInstant
{
public:
    static CCStopGrid* create();

    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
};

NS_CC_END

#endif
