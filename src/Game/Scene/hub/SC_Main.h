#ifndef GAME_SCENE_SC_MAIN_H
#define GAME_SCENE_SC_MAIN_H

#include "Common/LayoutDeclaration.h"
#include "Common/SceneBase.h"
#include "Game/Scene/RechargeButtonShine.h"

class LayerBase;
namespace engine2d {
class CCNode;
class CCObject;
class CCSprite;
namespace extension {
class CCArmature;
}
} // namespace engine2d

// The main hub: the centre piece, the first-recharge button and sixteen feature buttons,
// under the shared tab bar, hero list bar and player board. On its first entry for a player
// it shows the announcements, asks for pending notifications and starts the new-player
// guide where the player's newbie step left it.
class SC_Main : public SceneBase
{
public:
    static constexpr int kRechargeZOrder = 99;
    static constexpr int kStarPlaces = 5;
    static constexpr int kSparklePlaces = RechargeButtonShine::kSparklePlaces;

    static LayoutDeclaration layoutDeclaration();
    // Makes the hub the scene of its state.
    static void Register();
    // The once-per-player work is due again (a test's fresh start).
    static void resetRunFlags();

    SC_Main();
    ~SC_Main() override;

    bool init() override;
    sceneState_t GetSceneState() override;
    void UpdateScene(float dt) override;
    void MapTouchKey() override;
    void decodePicturesAhead() override;
    void onEnter() override;

    void onRecvNotify(void* msg);
    void onRecvTishi_XiaoXi(void* msg);

    void playerAmin();
    void addAmintation();
    void addStart();
    void addShouChong();
    void addRepeatAction();
    void changeStar();
    void OnTouchRecharge(engine2d::CCObject* sender);

    void OnTouchReleaseWuJiang(engine2d::CCObject* sender);
    void OnTouchReleaseWuXue(engine2d::CCObject* sender);
    void OnTouchReleaseLianQi(engine2d::CCObject* sender);
    void OnTouchReleaseKouJue(engine2d::CCObject* sender);
    void OnTouchReleaseHuoDong(engine2d::CCObject* sender);
    void OnTouchReleaseDuoBao(engine2d::CCObject* sender);
    void OnTouchReleaseChuangGuan(engine2d::CCObject* sender);
    void OnTouchReleasePaiWei(engine2d::CCObject* sender);
    void OnTouchReleaseTuJian(engine2d::CCObject* sender);
    void OnTouchReleaseZhuangBei(engine2d::CCObject* sender);
    void OnTouchReleaseWeijiao(engine2d::CCObject* sender);
    void on_touch_chat(engine2d::CCObject* sender);
    void OnTouchReleaseSheZhi(engine2d::CCObject* sender);
    void OnTouchReleaseXiaoXi(engine2d::CCObject* sender);
    void OnTouchReleaseEnChou(engine2d::CCObject* sender);
    void OnTouchReleaseBaoGuo(engine2d::CCObject* sender);

    LayerBase* getHubLayer() const { return m_hubLayer; }
    int getSparkleIndex() const { return m_starIndex; }

private:
    void buildBackground();
    void attachSharedLayers();
    void runOncePerPlayer();
    void addCentrePiece();
    void addShine(engine2d::CCNode* renderer);
    // Below the gate level the player sees "A866" with it and stays; true when open.
    bool passesLevelGate(int gateLevel);
    void changeScene(sceneState_t state);

    LayerBase* m_hubLayer;
    engine2d::CCSprite* m_background;
    engine2d::extension::CCArmature* m_centre;
    engine2d::extension::CCArmature* m_stars;
    engine2d::CCNode* m_rechargeRenderer;
    engine2d::extension::CCArmature* m_sparkle;
    int m_starIndex;
};

// Sets the guide's start row from the player's newbie step; returns 1.
int setGuideData();

#endif
