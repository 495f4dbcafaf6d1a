/*
 * Declares a transition that also serves as a base for other directions: CCTransitionMoveInT
 * overrides initScenes alone and inherits the entry, the motion and the easing.
 */
#ifndef ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONMOVEINL_H
#define ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONMOVEINL_H

#include "layers_scenes_transitions_nodes/CCTransitionScene.h"
#include "layers_scenes_transitions_nodes/CCTransitionEaseScene.h"

NS_CC_BEGIN

// Moves the in scene over the still out scene, from the left.
class CCTransitionMoveInL : public CCTransitionScene, public CCTransitionEaseScene
{
public:
    static CCTransitionMoveInL* create(float t, CCScene* scene);

    virtual void onEnter() override;
    // The override point for direction: CCTransitionMoveInT places the in scene one window height
    // up here.
    virtual void initScenes();
    virtual CCActionInterval* action();
    virtual CCActionInterval* easeActionWithAction(CCActionInterval* action) override;
};

NS_CC_END

#endif
