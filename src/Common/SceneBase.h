#ifndef GAME_COMMON_SCENEBASE_H
#define GAME_COMMON_SCENEBASE_H

#include <string>

#include "Game/Scene/SceneState.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

namespace engine2d {
class CCNode;
}

// The base of every full-screen game scene: a per-frame hook, a once-a-second tick for the
// shared timers, button binding on every entry, and the shared answers to server errors,
// transport failures, granted renown titles, player level-ups and the level-5 guide prompt,
// observed only while the scene is on screen.
class SceneBase : public engine2d::CCScene
{
public:
    // A repeated error code is dropped for this long after the last error.
    static constexpr float kRepeatedErrorWindow = 3.0f;
    // Granted renown titles carry gift types in this range.
    static constexpr int kRenownFirst = 23000;
    static constexpr int kRenownLast = 23999;
    static constexpr int kPresentLayerZOrder = 18;
    static constexpr int kLevelUpPanelZOrder = 90;
    static constexpr int kGuideJitanStep = 49;
    // The string key of the transport-failure message.
    static const char kTransportFailureKey[];

    SceneBase();
    ~SceneBase() override;

    // Called when the scene shows again after a scene pushed over it is popped.
    virtual void Resume();
    virtual sceneState_t GetSceneState() = 0;
    virtual void UpdateScene(float dt) = 0;
    // Binds the scene's buttons; runs on every entry.
    virtual void MapTouchKey() = 0;
    // Payload: the server's game::m_error.
    virtual void onRecvErrorMsg(void* msg);
    // No payload.
    virtual void onRecvNetError(void* msg);
    // Payload not used: the presents come from the client state container.
    virtual void onRecvPresents(void* msg);
    // No payload.
    virtual void addPalyerUpLv(void* msg);
    // Asks for the pictures the scene's first frame shows, once the scene manager has let go
    // of the unused ones: they are decoded while the scene before it still shows.
    virtual void decodePicturesAhead() {}

    void update(float dt) override;
    void onEnter() override;
    // Removes every observer of the scene and takes the shared layers back; a scene that
    // overrides it calls it.
    void onExit() override;

    void updataTime(float dt);
    void onGuideJitan(void* msg);
    void onTimeClearErrorCode(float dt);

    engine2d::CCNode* getPresentLayer() const { return m_presentLayer; }

protected:
    // The login, role-creation, fight and daily-reward scenes clear it in their constructors.
    bool m_shareLayer;

private:
    // True when the error is the one shown moments ago and must not be shown again.
    bool isRepeatedError(int code);
    void showError(int code);
    static std::string errorText(int code);

    engine2d::CCNode* m_presentLayer;
    int m_errorCode;
};

#endif
