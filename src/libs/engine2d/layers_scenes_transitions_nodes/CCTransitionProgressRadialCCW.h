/*
 * Declares a progress transition that differs from its clockwise counterpart in the timer's
 * reverse flag; snapshot, countdown and handover are inherited from CCTransitionProgress.
 */
#ifndef ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONPROGRESSRADIALCCW_H
#define ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONPROGRESSRADIALCCW_H

#include "layers_scenes_transitions_nodes/CCTransitionProgress.h"

NS_CC_BEGIN

// Sweeps the out scene's snapshot away counter-clockwise.
class CCTransitionProgressRadialCCW : public CCTransitionProgress
{
public:
    static CCTransitionProgressRadialCCW* create(float t, CCScene* scene);

protected:
    virtual CCProgressTimer* progressTimerNodeWithRenderTexture(CCRenderTexture* texture) override;
};

NS_CC_END

#endif
