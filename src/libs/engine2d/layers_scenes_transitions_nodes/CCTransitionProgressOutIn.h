/*
 * Declares a progress transition whose own part is the timer; the inherited setupTransition
 * already pictures the out scene and counts down, as this effect needs.
 */
#ifndef ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONPROGRESSOUTIN_H
#define ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONPROGRESSOUTIN_H

#include "layers_scenes_transitions_nodes/CCTransitionProgress.h"

NS_CC_BEGIN

// Shrinks the out scene's snapshot towards the centre.
class CCTransitionProgressOutIn : public CCTransitionProgress
{
public:
    static CCTransitionProgressOutIn* create(float t, CCScene* scene);

protected:
    virtual CCProgressTimer* progressTimerNodeWithRenderTexture(CCRenderTexture* texture) override;
};

NS_CC_END

#endif
