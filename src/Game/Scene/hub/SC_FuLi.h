#ifndef GAME_SCENE_SC_FULI_H
#define GAME_SCENE_SC_FULI_H

#include "Common/SceneBase.h"

// The welfare page: a background, the tab bar and a loading overlay; the game's script
// module "main" builds the page itself each time the scene is entered.
class SC_FuLi : public SceneBase
{
public:
    static constexpr int kOverlayType = 1;
    static constexpr int kOverlaySeconds = 5;
    static constexpr int kTabBarZOrder = 2;

    static void Register();

    bool init() override;
    sceneState_t GetSceneState() override;
    void UpdateScene(float dt) override;
    void MapTouchKey() override;
    void onEnter() override;

private:
    // Runs the page's script through the installed welfare hook ("main", loaded once per run,
    // its main() called on every entry); without a hook the page shows without its script.
    static void runPageScript();
};

#endif
