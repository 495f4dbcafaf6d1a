#ifndef ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONPROGRESS_H
#define ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONPROGRESS_H

#include "layers_scenes_transitions_nodes/CCTransitionScene.h"

NS_CC_BEGIN

class CCProgressTimer;
class CCRenderTexture;

// Snapshots one scene into a render texture and wipes it away (or in) through a progress
// timer drawn over both scenes.
class CCTransitionProgress : public CCTransitionScene
{
public:
    CCTransitionProgress();

    static CCTransitionProgress* create(float t, CCScene* scene);

    virtual void onEnter() override;
    virtual void onExit() override;
    virtual void sceneOrder() override;

protected:
    virtual CCProgressTimer* progressTimerNodeWithRenderTexture(CCRenderTexture* texture);
    virtual void setupTransition();

    // The timer every subclass shows: the snapshot's sprite, upright, centred on the window.
    static CCProgressTimer* centredTimer(CCRenderTexture* texture);

    float m_fTo;
    float m_fFrom;
    CCScene* m_pSceneToBeModified;
};

NS_CC_END

#endif
