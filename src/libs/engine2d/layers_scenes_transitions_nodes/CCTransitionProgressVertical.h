/*
 * Declares a progress transition that overrides the timer hook and otherwise relies on
 * CCTransitionProgress for the snapshot, the countdown and the call to finish.
 */
#ifndef ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONPROGRESSVERTICAL_H
#define ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONPROGRESSVERTICAL_H

#include "layers_scenes_transitions_nodes/CCTransitionProgress.h"

NS_CC_BEGIN

// Wipes the out scene's snapshot away as a vertical bar.
class CCTransitionProgressVertical : public CCTransitionProgress
{
public:
    static CCTransitionProgressVertical* create(float t, CCScene* scene);

protected:
    virtual CCProgressTimer* progressTimerNodeWithRenderTexture(CCRenderTexture* texture) override;
};

NS_CC_END

#endif
