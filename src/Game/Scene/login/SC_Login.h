#ifndef GAME_GAME_SCENE_SC_LOGIN_H
#define GAME_GAME_SCENE_SC_LOGIN_H

#include "Common/SceneBase.h"
#include "Game/SLayer/shared/MessageBoxObserver.h"

class RegisterLayer;

// The login scene: it hosts the login layer, which holds every screen and reply of the
// login, and answers a failure of the account host, without whose server list the login
// cannot go on, with the network failure message; its confirm starts the login layer over,
// which asks for the list again.
class SC_Login : public SceneBase, public MessageBoxObserver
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

    void onAccountHostFailure(void* msg);
    void HandlerTouchYes() override {}
    void HandlerTouchNo() override {}
    void HandlerTouchConfirm() override;

private:
    void addLoginLayer();

    RegisterLayer* m_pLoginLayer;
};

#endif
