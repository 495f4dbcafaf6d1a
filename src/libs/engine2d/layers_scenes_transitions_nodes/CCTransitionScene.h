#ifndef ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONSCENE_H
#define ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCTRANSITIONSCENE_H

#include "layers_scenes_transitions_nodes/CCScene.h"

NS_CC_BEGIN

// Stands between the scene being left and the scene being entered: it draws both, runs the
// subclass's actions on them with touches switched off, and hands the stage to the entered
// scene one frame after those actions call finish.
class CCTransitionScene : public CCScene
{
public:
    CCTransitionScene();
    virtual ~CCTransitionScene();

    static CCTransitionScene* create(float t, CCScene* scene);

    virtual bool initWithDuration(float t, CCScene* scene);
    virtual void sceneOrder();

    virtual void draw() override;
    virtual void onEnter() override;
    virtual void onExit() override;
    virtual void cleanup() override;

    void finish();
    void hideOutShowIn();

    CCScene* getInScene() const { return m_pInScene; }
    CCScene* getOutScene() const { return m_pOutScene; }
    float getDuration() const { return m_fDuration; }
    bool isInSceneOnTop() const { return m_bIsInSceneOnTop; }

protected:
    // Scheduled by finish, so the director's replacement never runs inside the action that ended.
    void setNewScene(float dt);

    CCScene* m_pInScene;
    CCScene* m_pOutScene;
    float m_fDuration;
    bool m_bIsInSceneOnTop;
    bool m_bIsSendCleanupToScene;
    bool m_bHandedOver;
};

NS_CC_END

#endif
