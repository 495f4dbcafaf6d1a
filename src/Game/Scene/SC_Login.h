#ifndef GAME_GAME_SCENE_SC_LOGIN_H
#define GAME_GAME_SCENE_SC_LOGIN_H

#include "Common/SceneBase.h"

class RegisterLayer;

// The login scene: it only hosts the login layer, which holds every screen and reply of
// the login.
class SC_Login : public SceneBase
{
public:
    SC_Login();
    // Registers the scene for its state with the scene manager, unless a maker is there already.
    static void registerScene();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    sceneState_t GetSceneState() override;
    void UpdateScene(float dt) override;
    void MapTouchKey() override;

    RegisterLayer* getLoginLayer() const { return m_pLoginLayer; }

private:
    RegisterLayer* m_pLoginLayer;
};

#endif
