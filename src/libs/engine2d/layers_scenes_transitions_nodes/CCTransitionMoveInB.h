#ifndef ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONMOVEINB_H
#define ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONMOVEINB_H

#include "layers_scenes_transitions_nodes/CCTransitionMoveInL.h"

NS_CC_BEGIN

// Moves the in scene over the still out scene, from the bottom.
class CCTransitionMoveInB : public CCTransitionMoveInL
{
public:
    static CCTransitionMoveInB* create(float t, CCScene* scene);
    virtual void initScenes() override;
};

NS_CC_END

#endif
