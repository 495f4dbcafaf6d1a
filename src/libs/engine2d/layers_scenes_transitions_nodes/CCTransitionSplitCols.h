#ifndef ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONSPLITCOLS_H
#define ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONSPLITCOLS_H

#include "layers_scenes_transitions_nodes/CCTransitionScene.h"
#include "layers_scenes_transitions_nodes/CCTransitionEaseScene.h"

NS_CC_BEGIN

// Splits the out scene into columns that slide apart, swaps the scenes, and closes them
// over the in scene.
class CCTransitionSplitCols : public CCTransitionScene, public CCTransitionEaseScene
{
public:
    static CCTransitionSplitCols* create(float t, CCScene* scene);

    virtual void onEnter() override;
    virtual CCActionInterval* action();
    virtual CCActionInterval* easeActionWithAction(CCActionInterval* action) override;
};

NS_CC_END

#endif
