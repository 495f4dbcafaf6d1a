#ifndef ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONFADEUP_H
#define ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONFADEUP_H

#include "layers_scenes_transitions_nodes/CCTransitionFadeTR.h"

NS_CC_BEGIN

// Fades the out scene's tiles away towards the top.
class CCTransitionFadeUp : public CCTransitionFadeTR
{
public:
    static CCTransitionFadeUp* create(float t, CCScene* scene);
    virtual CCActionInterval* actionWithSize(const CCSize& size) override;
};

NS_CC_END

#endif
