#ifndef GAME_SLAYER_HEROLISTLAYER_H
#define GAME_SLAYER_HEROLISTLAYER_H

#include "Common/LayoutDeclaration.h"
#include "Game/SLayer/shared/ShareHeroList.h"
#include "Game/SLayer/shared/ShareLayer.h"

class Hero;
class HeroInfoLayer;

namespace engine2d {
namespace extension {
class UIDragPanel;
class UIImageView;
class UIWidget;
} // namespace extension
} // namespace engine2d

// The hero list bar (shared layer 101): the team's eight slots in line-up order on a
// horizontal strip, the renown entry after them and the formation button. On the hub-like
// scenes a tap on a hero leads to the team screen; there it shows the hero in the detail
// panel. The first free slot opens the slot picker; slots above the player's allowance say
// at which level they open.
class HeroListLayer : public ShareLayer, public ShareHeroList
{
public:
    static constexpr int kSlots = 8;
    static constexpr int kTouchPriority = -128;
    // The hint animation's tag on a head's renderer.
    static constexpr int kHintTag = 20;

    static LayoutDeclaration layoutDeclaration();
    // The player level at which a slot opens, for the slots 2-7; 0 for the slots always open.
    static int openingLevel(int slot);

    HeroListLayer();

    void DORemoveLayer(const engine2d::CCNode* host) override;

    void SetHeroInfoLayer(ShareLayer* heroInfo) override;
    void UpdateHeroClick(unsigned int slot) override;
    void UpdateHero();

    void OnTouchReleaseOnHero0(engine2d::CCObject* sender);
    void OnTouchReleaseOnHero1(engine2d::CCObject* sender);
    void OnTouchReleaseOnHero2(engine2d::CCObject* sender);
    void OnTouchReleaseOnHero3(engine2d::CCObject* sender);
    void OnTouchReleaseOnHero4(engine2d::CCObject* sender);
    void OnTouchReleaseOnHero5(engine2d::CCObject* sender);
    void OnTouchReleaseOnHero6(engine2d::CCObject* sender);
    void OnTouchReleaseOnHero7(engine2d::CCObject* sender);
    void onTouchReleaseChengjiu(engine2d::CCObject* sender);
    void onBtnBuzhenClickPush(engine2d::CCObject* sender);
    void onBtnBuzhenClick(engine2d::CCObject* sender);
    void onRecvUpdateHeroInfo(void* unused);
    void onRecvTishi_ShangZheng(void* unused);

    void onEnter() override;
    void onExit() override;

    int selectedSlot() const { return m_selected; }
    Hero* selectedHero() const { return m_hero; }
    engine2d::extension::UIImageView* achievements() const { return m_achievements; }
    engine2d::extension::UIDragPanel* dragPanel() const { return m_dragPanel; }
    engine2d::extension::UIImageView* head(int slot) const { return m_heads[slot]; }
    engine2d::extension::UIImageView* frame(int slot) const { return m_frames[slot]; }
    bool hasHint(int slot) const;
    // The start-up selection has not yet been made, as at program start.
    static void resetFirstSelection();

private:
    void bindSlots();
    void buildAchievements();
    void onSlotTapped(int slot);
    bool showHeroes(unsigned int teamSize);
    void showFreeSlot(unsigned int teamSize);
    void showChecks();
    void removeHint(unsigned int slot);

    int m_selected;
    HeroInfoLayer* m_heroInfo;
    Hero* m_hero;
    engine2d::extension::UIDragPanel* m_dragPanel;
    engine2d::extension::UIImageView* m_heads[kSlots];
    engine2d::extension::UIImageView* m_frames[kSlots];
    engine2d::extension::UIImageView* m_achievements;
};

#endif
