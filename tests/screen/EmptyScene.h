#ifndef TESTS_SCREEN_EMPTYSCENE_H
#define TESTS_SCREEN_EMPTYSCENE_H

#include "Common/SceneBase.h"
#include "Game/Scene/SceneState.h"

// An empty scene reporting a fixed state: stands for a scene a screen passes by without
// looking at it (the login, so the update scene can be left; a scene that pushes a fight).
template <sceneState_t State>
class EmptyScene : public SceneBase
{
public:
    sceneState_t GetSceneState() override { return State; }
    void UpdateScene(float) override {}
    void MapTouchKey() override {}
};

#endif
