/*
 * Declares a progress transition whose timer sets the reverse flag that the counter-clockwise one
 * clears; the rest of the run is CCTransitionProgress's own.
 */
#ifndef ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONPROGRESSRADIALCW_H
#define ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONPROGRESSRADIALCW_H

#include "layers_scenes_transitions_nodes/CCTransitionProgress.h"

NS_CC_BEGIN

// Sweeps the out scene's snapshot away clockwise.
class CCTransitionProgressRadialCW : public CCTransitionProgress
{
public:
    static CCTransitionProgressRadialCW* create(float t, CCScene* scene);

protected:
    virtual CCProgressTimer* progressTimerNodeWithRenderTexture(CCRenderTexture* texture) override;
};

NS_CC_END

#endif
