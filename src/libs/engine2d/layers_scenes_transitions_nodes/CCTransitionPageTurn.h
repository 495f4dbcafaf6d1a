#ifndef ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONPAGETURN_H
#define ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONPAGETURN_H

#include "actions/CCActionInterval.h"
#include "layers_scenes_transitions_nodes/CCTransitionScene.h"

NS_CC_BEGIN

// Curls the out scene away like a page, or, backwards, lays the in scene down over it.
class CCTransitionPageTurn : public CCTransitionScene
{
public:
    CCTransitionPageTurn();

    static CCTransitionPageTurn* create(float t, CCScene* scene, bool backwards);

    using CCTransitionScene::initWithDuration;
    virtual bool initWithDuration(float t, CCScene* scene, bool backwards);

    virtual void onEnter() override;
    virtual void sceneOrder() override;

    CCActionInterval* actionWithSize(const CCSize& vector);

protected:
    bool m_bBack;
};

NS_CC_END

#endif
