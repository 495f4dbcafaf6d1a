#ifndef ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONSHRINKGROW_H
#define ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONSHRINKGROW_H

#include "layers_scenes_transitions_nodes/CCTransitionScene.h"
#include "layers_scenes_transitions_nodes/CCTransitionEaseScene.h"

NS_CC_BEGIN

// Shrinks the out scene away while the in scene grows over it.
class CCTransitionShrinkGrow : public CCTransitionScene, public CCTransitionEaseScene
{
public:
    static CCTransitionShrinkGrow* create(float t, CCScene* scene);

    virtual void onEnter() override;
    virtual CCActionInterval* easeActionWithAction(CCActionInterval* action) override;
};

NS_CC_END

#endif
