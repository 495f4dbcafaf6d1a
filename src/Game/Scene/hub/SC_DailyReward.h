#ifndef GAME_SCENE_SC_DAILYREWARD_H
#define GAME_SCENE_SC_DAILYREWARD_H

#include <vector>

#include "Common/LayoutDeclaration.h"
#include "Common/SceneBase.h"

class LayerBase;
namespace engine2d {
class CCObject;
namespace extension {
class UIImageView;
}
} // namespace engine2d

// The daily sign-in reward: nine face-down cards, one turn for each pending award. Each turn
// asks the server for the award and flips the chosen card to show it; after the last one the
// other cards flip to greyed decoys and the close button leads to the hub.
class SC_DailyReward : public SceneBase
{
public:
    static constexpr int kCardCount = 9;
    static constexpr float kFlipTime = 1.5f;

    static LayoutDeclaration layoutDeclaration();
    static void Register();

    SC_DailyReward();
    ~SC_DailyReward() override;

    bool init() override;
    sceneState_t GetSceneState() override;
    void UpdateScene(float dt) override;
    void MapTouchKey() override;
    void onEnter() override;
    // A failed award request gives the unpicked cards back and offers the way out.
    void onRecvErrorMsg(void* msg) override;
    void onRecvNetError(void* msg) override;

    void OnTouchReleaseSelect0(engine2d::CCObject* sender);
    void OnTouchReleaseClose(engine2d::CCObject* sender);
    void onRecvAward(void* msg);

    void addGetAwar(engine2d::CCObject* card);
    void setOtherAwra();
    void buttonClick(engine2d::CCObject* card);
    int setItemId();
    void setCloseButton(engine2d::CCObject* card);

    const std::vector<int>& getDecoyIds() const { return m_decoyIds; }
    bool isAwaitingAward() const { return m_awaiting; }

private:
    void setCardsTouchable(bool touchable);
    void showFace(engine2d::extension::UIImageView* card, int id, bool decoy);
    void recoverFromFailedRequest();
    void showPicksLeft();

    LayerBase* m_layer;
    engine2d::extension::UIImageView* m_cards[kCardCount];
    int m_wonAmounts[kCardCount];
    int m_lastCard;
    std::vector<int> m_picked;
    std::vector<int> m_decoyIds;
    int m_awardCount;
    bool m_awaiting;
};

#endif
