#ifndef ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONFADETR_H
#define ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONFADETR_H

#include "layers_scenes_transitions_nodes/CCTransitionScene.h"
#include "layers_scenes_transitions_nodes/CCTransitionEaseScene.h"

NS_CC_BEGIN

// Fades the out scene's tiles away towards the top right, uncovering the in scene.
class CCTransitionFadeTR : public CCTransitionScene, public CCTransitionEaseScene
{
public:
    static CCTransitionFadeTR* create(float t, CCScene* scene);

    virtual void onEnter() override;
    virtual void sceneOrder() override;
    virtual CCActionInterval* actionWithSize(const CCSize& size);
    virtual CCActionInterval* easeActionWithAction(CCActionInterval* action) override;
};

NS_CC_END

#endif
