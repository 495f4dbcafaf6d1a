/*
 * Replaces only the half-length split that action supplies; onEnter, the easing, the swap of
 * scenes and the finish come from the column version.
 */
#ifndef ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONSPLITROWS_H
#define ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONSPLITROWS_H

#include "layers_scenes_transitions_nodes/CCTransitionSplitCols.h"

NS_CC_BEGIN

// As the column split, with rows.
class CCTransitionSplitRows : public CCTransitionSplitCols
{
public:
    static CCTransitionSplitRows* create(float t, CCScene* scene);
    virtual CCActionInterval* action() override;
};

NS_CC_END

#endif
