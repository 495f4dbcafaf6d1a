#ifndef ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONSLIDEINR_H
#define ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONSLIDEINR_H

#include "layers_scenes_transitions_nodes/CCTransitionSlideInL.h"

NS_CC_BEGIN

// Pushes the out scene away with the in scene, from the right.
class CCTransitionSlideInR : public CCTransitionSlideInL
{
public:
    static CCTransitionSlideInR* create(float t, CCScene* scene);
    virtual void sceneOrder() override;
    virtual void initScenes() override;
    virtual CCActionInterval* action() override;
};

NS_CC_END

#endif
