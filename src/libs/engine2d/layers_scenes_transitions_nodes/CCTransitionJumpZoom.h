#ifndef ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONJUMPZOOM_H
#define ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONJUMPZOOM_H

#include "layers_scenes_transitions_nodes/CCTransitionScene.h"

NS_CC_BEGIN

// The out scene shrinks and jumps away; the in scene jumps in and grows.
class CCTransitionJumpZoom : public CCTransitionScene
{
public:
    static CCTransitionJumpZoom* create(float t, CCScene* scene);
    virtual void onEnter() override;
};

NS_CC_END

#endif
