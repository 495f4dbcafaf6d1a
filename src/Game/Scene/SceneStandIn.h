#ifndef GAME_GAME_SCENE_SCENESTANDIN_H
#define GAME_GAME_SCENE_SCENESTANDIN_H

#include "Common/SceneBase.h"

// Stands for a scene of the login road that is not built yet (daily reward, hub): an empty
// scene that reports its state, so the road can be followed to its end.
// Registered only for states that have no maker, so a real scene registered earlier wins.
class SceneStandIn : public SceneBase
{
public:
    explicit SceneStandIn(sceneState_t state);
    // Makers for the daily reward and hub states where none is set.
    static void registerMissing();

    sceneState_t GetSceneState() override;
    void UpdateScene(float dt) override;
    void MapTouchKey() override;

private:
    static SceneBase* make(sceneState_t state);
    sceneState_t m_state;
};

#endif
