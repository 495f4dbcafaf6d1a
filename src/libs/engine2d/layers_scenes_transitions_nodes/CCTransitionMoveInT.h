#ifndef ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONMOVEINT_H
#define ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONMOVEINT_H

#include "layers_scenes_transitions_nodes/CCTransitionMoveInL.h"

NS_CC_BEGIN

// Moves the in scene over the still out scene, from the top.
class CCTransitionMoveInT : public CCTransitionMoveInL
{
public:
    static CCTransitionMoveInT* create(float t, CCScene* scene);
    virtual void initScenes() override;
};

NS_CC_END

#endif
