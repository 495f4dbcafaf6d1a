#ifndef ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONEASESCENE_H
#define ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONEASESCENE_H

#include "actions/CCActionInterval.h"

NS_CC_BEGIN

// A transition that shapes the pace of its motion wraps it here.
class CCTransitionEaseScene
{
public:
    virtual ~CCTransitionEaseScene() {}
    virtual CCActionInterval* easeActionWithAction(CCActionInterval* action) = 0;
};

NS_CC_END

#endif
