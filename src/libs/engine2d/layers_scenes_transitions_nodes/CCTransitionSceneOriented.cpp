/*
 * Adds a two-way direction to the base transition, storing it for subclasses to read when they
 * build their motion.
 */
#include "layers_scenes_transitions_nodes/CCTransitionSceneOriented.h"

NS_CC_BEGIN

CCTransitionSceneOriented::CCTransitionSceneOriented()
    : m_eOrientation(kCCTransitionOrientationLeftOver)
{
}

CCTransitionSceneOriented::~CCTransitionSceneOriented() {}

CCTransitionSceneOriented* CCTransitionSceneOriented::create(float t, CCScene* scene, tOrientation orientation)
{
    CCTransitionSceneOriented* transition = new CCTransitionSceneOriented();
    // Handed to the pool first, so a script that survives a failed precondition leaks nothing.
    transition->autorelease();
    transition->initWithDuration(t, scene, orientation);
    return transition;
}

bool CCTransitionSceneOriented::initWithDuration(float t, CCScene* scene, tOrientation orientation)
{
    if (CCTransitionScene::initWithDuration(t, scene))
    {
        // Stored after the base initialisation, so a sceneOrder override called from there would
        // still see the constructor's default.
        m_eOrientation = orientation;
    }
    return true;
}

NS_CC_END
