#ifndef GAME_SCENE_SC_CHUANGONG_H
#define GAME_SCENE_SC_CHUANGONG_H

#include <string>
#include <vector>

#include "Common/LayoutDeclaration.h"
#include "Common/SceneBase.h"

class Hero;
class LayerBase;

namespace engine2d {
namespace extension {
class UIButton;
class UIImageView;
class UILabel;
class UIWidget;
} // namespace extension
} // namespace engine2d

// Experience transfer: one hero (the consumed one) gives a share of its experience to
// another (the receiver) and leaves the player, paid with one transfer rune whose table
// row gives the share. The screen previews the receiver's level, capped at three times
// the player's level. Pushed by the hero scene and the item detail panel; the slot picker
// hands the chosen hero to a new instance that takes the picker's place, and the market
// takes this one's place when the player has no rune. The heroes are held by unique id:
// the reply deletes the consumed one, and a hero list reply replaces them all.
class SC_ChuanGong : public SceneBase
{
public:
    static constexpr int kRuneSmall = 6068;
    static constexpr int kRuneLarge = 6069;
    static constexpr int kMarketPropTab = 1001;
    static constexpr int kPotentialPerLevel = 15;
    static const char* const kLayout;
    static const char* const kChooserLayout;

    static LayoutDeclaration layoutDeclaration();
    static LayoutDeclaration chooserDeclaration();
    // The picker's hand-over and the item detail panel's way in.
    static void Register();
    static SC_ChuanGong* create();

    // Whether a hero stands at the growth cap: three times the player's level.
    static bool atGrowthCap(const Hero& hero);
    // The receiver's level after taking `share` (0 to 1) of the consumed experience, summed
    // in single precision as the preview shows it, at most `cap`.
    static int previewLevel(int receiverExp, int consumedExp, float share, int star, int cap);
    // The share of experience a rune type transfers, from its table row; 0 without one.
    static float runeShare(int runeType);

    SC_ChuanGong();

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    sceneState_t GetSceneState() override;
    void UpdateScene(float dt) override;
    void MapTouchKey() override;

    void setHero(Hero* hero);
    void setSlot(int teamIndex);
    void setXiaoHero(Hero* hero);

    void OnTouchReleaseAdd(engine2d::CCObject* sender);
    void changeFuWen(engine2d::CCObject* sender);
    void OnTouchReleaseChuanGong(engine2d::CCObject* sender);
    void OnTouchReleaseChangeHero(engine2d::CCObject* sender);
    void CloseChoseLayer(engine2d::CCObject* sender);
    void OnTouchReleaseClick0(engine2d::CCObject* sender);
    void OnTouchReleaseClick1(engine2d::CCObject* sender);
    void onRecvChuangong(void* reply);
    // A refused transfer leaves the screen free to send another.
    void onRecvErrorMsg(void* msg) override;

    // The heroes as the record holds them now; null once it does not.
    Hero* hero() const;
    Hero* xiaoHero() const;
    int selectedRune() const { return m_rune; }
    bool awaitingReply() const { return m_sent; }
    LayerBase* transferLayer() const { return m_transferLayer; }
    LayerBase* chooserLayer() const { return m_chooser; }

private:
    void addHero();
    void setXiaoHaoHero();
    void upShowResult();
    void changePosintion();
    void setUpMess();
    void setTextFont();
    void setClickFunWen();
    void chooseRune(int runeType, bool held);
    void showChooser(bool shown);
    void showEmptyRune();
    void showInitialRune();
    void clearConsumedPanel();
    void disableTransfer();
    // A consumed hero the server must not be asked to take: the receiver itself, or a hero
    // of the line-up.
    bool refusedConsumed(const Hero& consumed, const Hero& receiver) const;

    engine2d::extension::UIWidget* widget(const char* name) const;
    engine2d::extension::UILabel* label(const char* name) const;
    engine2d::extension::UIImageView* image(const char* name) const;
    engine2d::extension::UIButton* button(const char* name) const;
    void showNumber(const char* name, int value, int size, bool outlined);
    void showText(const char* name, const std::string& text, int size, bool outlined);

    LayerBase* m_transferLayer;
    LayerBase* m_chooser;
    int m_slot;
    std::string m_xiaoHeroId;
    std::string m_heroId;
    bool m_has6068;
    bool m_has6069;
    int m_rune;
    engine2d::extension::UIImageView* m_fuwen;
    engine2d::extension::UIImageView* m_fuwenFrame;
    bool m_sent;
};

#endif
