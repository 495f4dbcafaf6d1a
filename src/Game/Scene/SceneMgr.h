#ifndef GAME_GAME_SCENE_SCENEMGR_H
#define GAME_GAME_SCENE_SCENEMGR_H

#include <functional>
#include <map>
#include <vector>

#include "Common/CreateNode.h"
#include "Game/Scene/SceneState.h"
#include "cocoa/CCObject.h"

class SceneBase;

// The state machine over the full-screen scenes: builds the scene of a state and replaces
// the running scene with it behind a loading overlay, installs a scene its caller built,
// and keeps a stack of scenes pushed over one another. Made by its first user; the
// application's shutdown deletes it. Main thread only.
class SceneMgr : public engine2d::CCObject
{
public:
    // Makes the scene of one state: an autoreleased scene, or null when it cannot be made.
    using SceneMaker = std::function<SceneBase*()>;

    static constexpr int kStateCount = 36;
    static constexpr float kReplaceDelay = 0.01f;
    static constexpr int kOverlayZOrder = 999;

    static SceneMgr* m_ptr;
    // The manager, made on first use.
    static SceneMgr* getInstance();

    SceneMgr();
    ~SceneMgr() override;

    // flag: true only while no scene runs.
    void changeSceneTo(sceneState_t state, bool flag);
    void onReplaceScene(float dt);
    void changeSceneToscene(sceneState_t state, SceneBase* scene, bool flag);
    void PushState(SceneBase* scene);
    // flag: call the revealed scene's Resume before it shows.
    void PopState(bool flag);
    void PopToRoot();
    int GetCurrentSceneState() const;

    // The scene factory: one maker a state, filled by the scene classes' owners.
    static void setSceneMaker(int state, SceneMaker maker);
    static void clearSceneMakers();
    static bool hasSceneMaker(int state);
    // The scene of a state from its maker; null when none is registered or it failed.
    static SceneBase* makeScene(int state);

    // "new": the class's create helper; null when init fails.
    template <class Scene>
    static SceneBase* newScene()
    {
        return createNode<Scene>();
    }

    // "instance": the class's one autoreleased instance.
    template <class Scene>
    static SceneBase* instanceScene()
    {
        return Scene::getInstance();
    }

    SceneBase* getCurrentScene() const { return m_pCurrentScene; }
    SceneBase* getPreScene() const { return m_pre_scene; }
    const std::vector<SceneBase*>& getStateStack() const { return m_stateStack; }

private:
    static std::map<int, SceneMaker>& makers();

    // Logs the table's line, then builds; stops the program for the states no one may
    // change to.
    SceneBase* buildScene(sceneState_t state);
    void addLoadingOverlay();
    void detachSharedLayers();
    // Gives up the extra reference taken for a deferred replacement.
    void dropPendingScene();
    // A replacement that will not happen: the scene never shows, so nothing else would
    // stop its timers, which hold it.
    void abandonPendingScene();
    void letGoOfUnusedTextures(SceneBase* next);

    int m_state;
    SceneBase* m_pre_scene;
    SceneBase* m_pCurrentScene;
    std::vector<SceneBase*> m_stateStack;
    bool m_replacePending;
};

#endif
