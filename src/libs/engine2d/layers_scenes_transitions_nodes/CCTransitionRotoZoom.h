#ifndef ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONROTOZOOM_H
#define ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONROTOZOOM_H

#include "layers_scenes_transitions_nodes/CCTransitionScene.h"

NS_CC_BEGIN

// Spins the out scene down to nothing, then spins the in scene back up.
class CCTransitionRotoZoom : public CCTransitionScene
{
public:
    static CCTransitionRotoZoom* create(float t, CCScene* scene);
    virtual void onEnter() override;
};

NS_CC_END

#endif
