#ifndef ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONSLIDEINL_H
#define ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONSLIDEINL_H

#include "layers_scenes_transitions_nodes/CCTransitionScene.h"
#include "layers_scenes_transitions_nodes/CCTransitionEaseScene.h"

NS_CC_BEGIN

// Pushes the out scene away with the in scene, from the left.
class CCTransitionSlideInL : public CCTransitionScene, public CCTransitionEaseScene
{
public:
    static CCTransitionSlideInL* create(float t, CCScene* scene);

    virtual void onEnter() override;
    virtual void sceneOrder() override;
    virtual void initScenes();
    virtual CCActionInterval* action();
    virtual CCActionInterval* easeActionWithAction(CCActionInterval* action) override;

protected:
    // Half a point short of the window, so the two scenes leave no seam between them.
    static CCSize slideDistance();
};

NS_CC_END

#endif
