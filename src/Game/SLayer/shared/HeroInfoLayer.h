#ifndef GAME_SLAYER_HEROINFOLAYER_H
#define GAME_SLAYER_HEROINFOLAYER_H

#include "Common/LayoutDeclaration.h"
#include "Game/SLayer/shared/ShareLayer.h"

class Equipment;
class Hero;

namespace engine2d {
class CCSprite;
namespace extension {
class CCArmature;
class UIImageView;
class UILabel;
} // namespace extension
} // namespace engine2d

// The hero detail panel (shared layer 104): one hero of the team in full, its card clipped
// into a frame, its numbers, its four skill and four equipment slots and its bonds. A tap on
// a filled slot or on the card opens the item detail panel; a tap on an empty slot opens the
// slot picker for that slot.
class HeroInfoLayer : public ShareLayer
{
public:
    static constexpr int kSlots = 8;
    static constexpr int kFates = 6;
    static constexpr int kTouchPriority = -128;
    // Where the hero picture's top edge lies against the card's middle.
    static constexpr float kPictureTop = 290.0f;

    static LayoutDeclaration layoutDeclaration();

    HeroInfoLayer();

    void Reset() override;
    void DOAddLayer(const engine2d::CCNode* host) override;
    void DORemoveLayer(const engine2d::CCNode* host) override;

    // A null hero changes nothing.
    void SetHero(Hero* hero, int teamIndex);
    void refresh();
    void onRecvUpdateHeroInfo(void* unused);
    // The five numbers only, without the pictures.
    void UpDataNature();

    void OnTouchReleaseSkillAndEquip(engine2d::CCObject* sender);
    void OnTouchHero(engine2d::CCObject* sender);

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    Hero* hero() const { return m_hero; }
    int teamIndex() const { return m_teamIndex; }
    bool detailPanelOpen() const { return m_detailPanelOpen; }
    engine2d::CCSprite* heroPicture() const { return m_heroPicture; }
    engine2d::extension::CCArmature* starAnimation() const { return m_starAnimation; }
    engine2d::extension::UIImageView* slotIcon(int slot) const { return m_icons[slot]; }
    engine2d::extension::UIImageView* slotFrame(int slot) const { return m_frames[slot]; }

private:
    void bindSlots();
    void buildNameLabel();
    void buildClipping();
    void showPicture(Hero* hero);
    void showCard(int grade);
    void showSkills(Hero* hero);
    void showEquipment(Hero* hero);
    void showEquipmentSlot(int slot, const Equipment* item);
    void showNumbers(Hero* hero, bool withExperience);
    void setNumberLabel(const char* name, const std::string& text, int size);
    void showFates(Hero* hero);
    void removeStarAnimation();
    void playStarAnimation();
    void setPictureOf(engine2d::extension::UIImageView* image, const char* picture);
    void openDetailPanel(Equipment* item, int slot);
    void openSlotPicker(int slot);

    Hero* m_hero;
    int m_teamIndex;
    engine2d::extension::UIImageView* m_icons[kSlots];
    engine2d::extension::UIImageView* m_frames[kSlots];
    engine2d::extension::UILabel* m_name;
    engine2d::extension::UIImageView* m_country;
    engine2d::CCSprite* m_heroPicture;
    engine2d::extension::CCArmature* m_starAnimation;
    bool m_detailPanelOpen;
};

#endif
