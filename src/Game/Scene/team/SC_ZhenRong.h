#ifndef GAME_SCENE_SC_ZHENRONG_H
#define GAME_SCENE_SC_ZHENRONG_H

#include "Common/LayoutDeclaration.h"
#include "Common/SceneBase.h"

class LayerBase;

// The team screen: the heroes of the team one by one. It only assembles the hero list bar,
// the tab bar and the hero detail panel over its own backdrop.
class SC_ZhenRong : public SceneBase
{
public:
    // The list bar sits higher here than on the hub, above the larger detail panel.
    static constexpr float kHeroListY = 755.0f;

    static void Register();
    static LayoutDeclaration layoutDeclaration();

    SC_ZhenRong();

    bool init() override;
    sceneState_t GetSceneState() override;
    void MapTouchKey() override;
    void UpdateScene(float dt) override;
    void Resume() override;
    void onEnter() override;
    void onExit() override;

private:
    void buildLayout();
    void attachSharedLayers();
    void showHeroOfTheSelectedPlace();
    void showInfo();
    void fitSharedLayers();
    static void offerGuideSteps();

    LayerBase* m_layout;
};

#endif
