#ifndef ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONFLIPY_H
#define ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONFLIPY_H

#include "layers_scenes_transitions_nodes/CCTransitionSceneOriented.h"

NS_CC_BEGIN

// Turns the out scene away and the in scene into view about the horizontal axis.
class CCTransitionFlipY : public CCTransitionSceneOriented
{
public:
    static CCTransitionFlipY* create(float t, CCScene* s, tOrientation o);
    virtual void onEnter() override;
};

NS_CC_END

#endif
