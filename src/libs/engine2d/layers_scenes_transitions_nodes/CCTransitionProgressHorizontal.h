/*
 * Declares a progress transition that customises just the timer; which scene is pictured, the
 * range from 100 to 0 and the final call to finish come from CCTransitionProgress.
 */
#ifndef ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONPROGRESSHORIZONTAL_H
#define ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONPROGRESSHORIZONTAL_H

#include "layers_scenes_transitions_nodes/CCTransitionProgress.h"

NS_CC_BEGIN

// Wipes the out scene's snapshot away as a horizontal bar.
class CCTransitionProgressHorizontal : public CCTransitionProgress
{
public:
    static CCTransitionProgressHorizontal* create(float t, CCScene* scene);

protected:
    virtual CCProgressTimer* progressTimerNodeWithRenderTexture(CCRenderTexture* texture) override;
};

NS_CC_END

#endif
