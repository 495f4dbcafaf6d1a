#ifndef ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONPROGRESSINOUT_H
#define ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONPROGRESSINOUT_H

#include "layers_scenes_transitions_nodes/CCTransitionProgress.h"

NS_CC_BEGIN

// Grows the in scene's snapshot from the centre over the out scene.
class CCTransitionProgressInOut : public CCTransitionProgress
{
public:
    static CCTransitionProgressInOut* create(float t, CCScene* scene);

    virtual void sceneOrder() override;
protected:
    virtual CCProgressTimer* progressTimerNodeWithRenderTexture(CCRenderTexture* texture) override;
    virtual void setupTransition() override;
};

NS_CC_END

#endif
