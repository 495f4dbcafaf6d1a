#ifndef ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONTURNOFFTILES_H
#define ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONTURNOFFTILES_H

#include "layers_scenes_transitions_nodes/CCTransitionScene.h"
#include "layers_scenes_transitions_nodes/CCTransitionEaseScene.h"

NS_CC_BEGIN

// Turns the out scene's tiles off in random order, uncovering the in scene.
class CCTransitionTurnOffTiles : public CCTransitionScene, public CCTransitionEaseScene
{
public:
    static CCTransitionTurnOffTiles* create(float t, CCScene* scene);

    virtual void onEnter() override;
    virtual void sceneOrder() override;
    virtual CCActionInterval* easeActionWithAction(CCActionInterval* action) override;
};

NS_CC_END

#endif
