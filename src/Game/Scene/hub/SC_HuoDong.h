#ifndef GAME_SCENE_SC_HUODONG_H
#define GAME_SCENE_SC_HUODONG_H

#include "Common/LayoutDeclaration.h"
#include "Common/SceneBase.h"

class LayerBase;
namespace engine2d {
class CCObject;
}

// The events page: a copy of the tab bar with the events layout over it; the ways out lead
// to the hub and to the campaign.
class SC_HuoDong : public SceneBase
{
public:
    static LayoutDeclaration layoutDeclaration();
    static LayoutDeclaration tabBarDeclaration();
    static void Register();

    SC_HuoDong();

    bool init() override;
    sceneState_t GetSceneState() override;
    void UpdateScene(float dt) override;
    void MapTouchKey() override;

    void OnTouchReleaseMain(engine2d::CCObject* sender);
    void OnTouchReleaseChuangGuan(engine2d::CCObject* sender);

private:
    void hideSharedClose();
    void sayNoEvents();

    LayerBase* m_tabBar;
    LayerBase* m_page;
};

#endif
