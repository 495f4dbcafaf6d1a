#ifndef ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONSCENEORIENTED_H
#define ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONSCENEORIENTED_H

#include "layers_scenes_transitions_nodes/CCTransitionScene.h"

NS_CC_BEGIN

// One number read two ways: horizontally (left/right over) or vertically (up/down over).
typedef enum {
    kCCTransitionOrientationLeftOver = 0,
    kCCTransitionOrientationRightOver = 1,
    kCCTransitionOrientationUpOver = 0,
    kCCTransitionOrientationDownOver = 1,
} tOrientation;

// A transition whose motion goes one of two ways.
class CCTransitionSceneOriented : public CCTransitionScene
{
public:
    CCTransitionSceneOriented();
    virtual ~CCTransitionSceneOriented();

    static CCTransitionSceneOriented* create(float t, CCScene* scene, tOrientation orientation);

    using CCTransitionScene::initWithDuration;
    virtual bool initWithDuration(float t, CCScene* scene, tOrientation orientation);

protected:
    tOrientation m_eOrientation;
};

NS_CC_END

#endif
