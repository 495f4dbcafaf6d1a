#ifndef GAME_GAME_LAYER_CHUANGGUANGIFT_H
#define GAME_GAME_LAYER_CHUANGGUANGIFT_H

#include <string>
#include <vector>

#include "Common/LayerBase.h"
#include "Game/Layer/rewards/KeptEquipment.h"
#include "network/Gift.h"

namespace engine2d {
namespace extension {
class UIButton;
class UIWidget;
} // namespace extension
} // namespace engine2d

class ResultGuideLayer;

// The rewards of a campaign stage after its fight, one at a time: each in the card or sheet
// of its kind, then every present (22001) together in one list; after a series of repeat
// fights, one summary of all of them instead. A new player first sees the reward presented
// by the guide animation, which holds every touch while it plays. The panel claims every
// touch while it shows rewards, so the screen below stays still, but for the one a shown
// guide step lets through; it leaves the screen as soon as its walk is over.
class ChuangGuanGift : public LayerBase
{
public:
    static constexpr int kTouchPriority = -179;
    // Where the campaign screen puts it.
    static constexpr int kZOrder = 19;

    explicit ChuangGuanGift(bool lian);
    ~ChuangGuanGift() override;

    // Makes the campaign screen's stage reward this panel.
    static void install();
    // The script's reward view: the client state's rewards become this one reward at level 1,
    // shown on the running scene.
    static void showGiftView(int giftType, const std::string& id, int num);

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    bool ccTouchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;

    void addOther();
    void addWuPing(const Gift& reward);
    void addEquip(const Gift& reward);
    void addPartBook(const Gift& reward);
    void addZhidian();
    void addLianZhaon();

    void OnTouchReplace(engine2d::CCObject* sender);
    void OnTouchClose(engine2d::CCObject* sender);
    void OnTouchShare(engine2d::CCObject* sender);
    void OnClose(engine2d::CCObject* sender);

    engine2d::extension::UIWidget* currentView() const { return m_view; }
    const std::string& currentLayout() const { return m_layout; }
    int currentIndex() const { return m_index; }
    const std::vector<Gift>& presents() const { return m_presents; }
    ResultGuideLayer* guideLayer() const { return m_guide; }
    bool isOver() const { return m_over; }

private:
    engine2d::extension::UIWidget* openView(const char* layout);
    void popIn();
    void closeView();
    void showNext();
    void makeShareText(int giftType);
    void fillListTitle();
    // The walk is over: the panel leaves its parent now, or as soon as it has one.
    void finish();
    void leave();
    // A guide step shown before the presentation (the market's tab after the first stage), or
    // started by closing a reward while more follow (the line-up's tab), would cover the cards
    // and their buttons and tell of something else: it waits, hidden, until the panel has left.
    // Meanwhile the buttons that lead to another screen take no tap, so the step is not lost,
    // unless that screen shows the step too; they show disabled, so no tap seems to go unheard.
    void holdGuideStep();
    void showHeldGuideStep();
    static bool opensOntoTheHeldStep(int giftType);
    bool wouldLoseTheHeldStep(int giftType) const;
    // The current view's go-to button looks and answers as the held step allows.
    void showGoTo();
    void bindGoTo(engine2d::extension::UIButton* button, int giftType);

    int m_index;
    std::vector<Gift> m_rewards;
    std::vector<Gift> m_presents;
    engine2d::extension::UIWidget* m_view;
    engine2d::extension::UIButton* m_goTo;
    std::string m_layout;
    bool m_lian;
    KeptEquipment m_kept;
    ResultGuideLayer* m_guide;
    std::string m_shareText;
    bool m_over;
    bool m_guideStepHeld;
};

#endif
