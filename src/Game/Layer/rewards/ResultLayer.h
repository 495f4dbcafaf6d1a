#ifndef GAME_GAME_LAYER_RESULTLAYER_H
#define GAME_GAME_LAYER_RESULTLAYER_H

#include <string>
#include <vector>

#include "Common/LayerBase.h"
#include "Game/Layer/rewards/KeptEquipment.h"
#include "network/Gift.h"
#include "network/RewardPanel.h"

namespace engine2d {
namespace extension {
class UIButton;
} // namespace extension
} // namespace engine2d

// The panel that shows what a reply has just granted: one reward as an item card or a
// skill or equipment sheet, several as a list, or the summary of a series of repeat fights.
// The caller fills it with one setData per reward and adds it to a scene; it builds its view
// when it enters and leaves when closed. It never claims a touch itself: its view's layer,
// in front of the screen, takes the touches on its buttons and lets the rest through.
// A panel with nothing to show leaves the screen at once.
class ResultLayer : public LayerBase, public RewardPanel
{
public:
    static constexpr int kOuterPriority = 1;
    static constexpr int kTouchedPriority = 0;
    static constexpr int kInnerPriority = -178;

    enum ViewKind
    {
        kNoView = -1,
        kItemCard = 0,
        kSkillOrEquipSheet = 1,
        kRewardList = 2,
        kLianView = 3,
    };

    explicit ResultLayer(bool lian);
    ~ResultLayer() override;

    // The maker the reward hook uses; install puts it in place of the logging panel.
    static RewardPanel* make();
    static void install();

    // Appends the reward; one the panel cannot show is skipped with a log line.
    void setData(int giftType, const std::string& id, int num, int level) override;
    void showOn(engine2d::CCScene* scene, int zOrder) override;

    void onEnter() override;
    bool ccTouchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;

    void changeLeftLable(int kind);
    // The small image of the id, or null; a skill or equipment id replaces the kept record.
    const char* getImageById(int id);
    void onTouchLeft(engine2d::CCObject* sender);
    void onTouchRight(engine2d::CCObject* sender);
    void onTouchClose(engine2d::CCObject* sender);

    int viewKind() const { return m_viewKind; }
    LayerBase* innerLayer() const { return m_inner; }
    const std::vector<Gift>& rewards() const { return m_rewards; }

private:
    void setLayer();
    void useLayout(const char* layout, ViewKind kind);
    void bindCardButtons();
    void bindSheetButtons();
    void bindListButtons();
    void setItem();
    void setSkillOrEquip();
    void setItemList();
    void setLianView();
    void fillView();
    // Leaves the screen on the next frame: the panel may still be entering its parent.
    void leaveSoon();
    void leave();

    LayerBase* m_inner;
    int m_viewKind;
    std::vector<Gift> m_rewards;
    KeptEquipment m_kept;
    bool m_lian;
    engine2d::extension::UIButton* m_left;
};

#endif
