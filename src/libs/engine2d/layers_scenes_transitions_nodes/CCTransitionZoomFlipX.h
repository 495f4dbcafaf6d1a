#ifndef ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONZOOMFLIPX_H
#define ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONZOOMFLIPX_H

#include "layers_scenes_transitions_nodes/CCTransitionSceneOriented.h"

NS_CC_BEGIN

// Turns the out scene away and the in scene into view about the vertical axis, shrinking on the way.
class CCTransitionZoomFlipX : public CCTransitionSceneOriented
{
public:
    static CCTransitionZoomFlipX* create(float t, CCScene* s, tOrientation o);
    virtual void onEnter() override;
};

NS_CC_END

#endif
