#ifndef ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONFADE_H
#define ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONFADE_H

#include "ccTypes.h"
#include "layers_scenes_transitions_nodes/CCTransitionScene.h"

NS_CC_BEGIN

// Fades a colour in over the out scene, swaps the scenes while covered, and fades it away
// over the in scene.
class CCTransitionFade : public CCTransitionScene
{
public:
    CCTransitionFade();
    virtual ~CCTransitionFade();

    static CCTransitionFade* create(float duration, CCScene* scene, const ccColor3B& color);
    static CCTransitionFade* create(float duration, CCScene* scene);

    virtual bool initWithDuration(float t, CCScene* scene, const ccColor3B& color);
    virtual bool initWithDuration(float t, CCScene* scene) override;

    virtual void onEnter() override;
    virtual void onExit() override;

protected:
    ccColor4B m_tColor;
};

NS_CC_END

#endif
