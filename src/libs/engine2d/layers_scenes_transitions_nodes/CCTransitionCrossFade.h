#ifndef ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONCROSSFADE_H
#define ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONCROSSFADE_H

#include "layers_scenes_transitions_nodes/CCTransitionScene.h"

NS_CC_BEGIN

// Fades a snapshot of the out scene away over a snapshot of the in scene.
class CCTransitionCrossFade : public CCTransitionScene
{
public:
    static CCTransitionCrossFade* create(float t, CCScene* scene);

    // Only the snapshots show, so the scenes themselves are not drawn.
    virtual void draw() override;
    virtual void onEnter() override;
    virtual void onExit() override;
};

NS_CC_END

#endif
