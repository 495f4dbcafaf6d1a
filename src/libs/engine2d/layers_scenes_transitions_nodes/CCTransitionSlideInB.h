#ifndef ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONSLIDEINB_H
#define ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONSLIDEINB_H

#include "layers_scenes_transitions_nodes/CCTransitionSlideInL.h"

NS_CC_BEGIN

// Pushes the out scene away with the in scene, from the bottom.
class CCTransitionSlideInB : public CCTransitionSlideInL
{
public:
    static CCTransitionSlideInB* create(float t, CCScene* scene);
    virtual void sceneOrder() override;
    virtual void initScenes() override;
    virtual CCActionInterval* action() override;
};

NS_CC_END

#endif
