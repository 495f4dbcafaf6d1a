#ifndef GAME_SCENE_SC_SHIJING_H
#define GAME_SCENE_SC_SHIJING_H

#include "Common/LayoutDeclaration.h"
#include "Common/SceneBase.h"
#include "Game/Scene/RechargeButtonShine.h"

class LayerBase;

namespace engine2d {
class CCObject;
namespace extension {
class CCArmature;
class UIButton;
class UIDragPanel;
class UIWidget;
} // namespace extension
} // namespace engine2d

// The market's page state; other screens are handed it as a plain number.
enum E_ShiJing_State
{
    SJ_XunFang = 1000,
    SJ_DaoJu = 1001,
    SJ_LiBao = 1002,
    SJ_Sure = 1003,
};

// The market, scene state 13: the recruit draws, items and gift packages tabs, the
// confirmation panel over the two lists, and a recharge button that opens the shared
// recharge screen once the product list has come.
class SC_ShiJing : public SceneBase
{
public:
    static constexpr int kRechargeZOrder = 99;
    static constexpr int kSparklePlaces = RechargeButtonShine::kSparklePlaces;

    static LayoutDeclaration layoutDeclaration();
    static void Register();

    SC_ShiJing();
    ~SC_ShiJing() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    sceneState_t GetSceneState() override;
    void UpdateScene(float dt) override;
    void MapTouchKey() override;

    // The tab to open on entering; asked before the scene is entered.
    void setTabIndex(int state);
    void ButtonMode(engine2d::CCObject* sender);
    void SceneRevise(int tab);
    void OnTouchPage(engine2d::CCObject* sender);
    void OnTouchRecharge(engine2d::CCObject* sender);
    void onRecvRechargeList(void* data);
    void addRepeatAction();
    void changeStar();
    void XunFang(bool show);
    void DaoJu(bool unused);
    void LiBao(bool unused);
    void Info(bool show);

    int getState() const { return m_state; }
    int getStarIndex() const { return m_starIndex; }
    LayerBase* getPage() const { return m_page; }
    engine2d::extension::CCArmature* getStar() const { return m_star; }

private:
    void buildPage();
    void fitListPanel();
    void titleButtons();
    void attachSharedLayers();
    void openRequestedTab();
    void showList();
    void lowlight(engine2d::extension::UIButton* tab);
    void highlight(engine2d::extension::UIButton* tab);
    engine2d::extension::UIButton* button(const char* name);
    void decorateRechargeButton();

    int m_state;
    int m_savedState;
    engine2d::extension::UIDragPanel* m_list;
    LayerBase* m_page;
    int m_requestedTab;
    engine2d::extension::CCArmature* m_star;
    engine2d::extension::UIButton* m_recharge;
    int m_starIndex;
};

#endif
