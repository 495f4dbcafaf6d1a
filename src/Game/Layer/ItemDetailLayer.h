#ifndef GAME_GAME_LAYER_ITEMDETAILLAYER_H
#define GAME_GAME_LAYER_ITEMDETAILLAYER_H

#include <string>
#include <vector>

#include "Common/ItemDetailPanel.h"
#include "Common/LayerBase.h"
#include "Common/LayoutDeclaration.h"
#include "cocoa/CCGeometry.h"

namespace engine2d {
class CCSprite;
namespace extension {
class CCArmature;
class UIButton;
class UIImageView;
class UILabel;
} // namespace extension
} // namespace engine2d

struct cFateItem;

// The pop-up that shows one item or one hero in full, with two action buttons whose meaning
// depends on the screen that opened it (the mode), and the enhancement of equipment through
// the server. Every screen constructs its own; the parent it is added to owns it.
class ItemDetailLayer : public LayerBase, public ItemDetailPanel
{
public:
    static const char* const kLayout;
    static constexpr int kTouchPriority = -130;
    static constexpr int kZOrder = 49;
    static constexpr int kTag = 10000;

    enum Mode
    {
        kNothing = 1,
        kTeamHero = 2,
        kSkill = 3,
        kEquipment = 4,
        kViewOnly = 7,
    };

    ItemDetailLayer();

    static LayoutDeclaration layoutDeclaration();

    // ItemDetailPanel.
    engine2d::CCNode* panelNode() override { return this; }
    void SetHero(Hero* hero, int teamIndex) override;
    void SetCurrentEquipment(Equipment* item, int teamIndex, int slot) override;
    void setRemoveOnClose(bool remove) override { m_keepOnClose = !remove; }
    void UseBtnEvent() override;

    void setHeroForSkillUpdate(Hero* hero) { m_hero = hero; }
    void TouchReleaseClose(engine2d::CCObject* sender);
    void TouchReleaseRight(engine2d::CCObject* sender);
    void TouchReleaseLeft(engine2d::CCObject* sender);
    void Skill_Evolution();
    void FateVisiable(bool visible);
    void setPanelMessVisiable(bool visible);

    void Equ_enhance();
    int SetEquEnhanceStep(int step);
    void onRecvEquipUpdate(void* reply);
    void onRecvRequestFailed(void* unused);
    // The item is about to be deleted: the panel lets go of it, and an upgrade reply still
    // on its way only lifts the loading cover.
    void forgetItem(const Equipment* item);

    std::string GetHeroDes(int heroId) const;
    void onHeroSkillClick(engine2d::CCObject* sender);
    // The text listing every bond's condition and bonus; rows of no known kind are skipped.
    static std::string fateText(const std::vector<cFateItem>& fates);

    void onEnter() override;
    void onExit() override;

    int mode() const { return m_mode; }
    int enhanceStep() const { return m_enhanceStep; }
    bool enhancePending() const { return m_enhancePending; }
    const Equipment* item() const { return m_item; }
    engine2d::extension::UIWidget* widget(const char* name);
    engine2d::extension::CCArmature* starAnimation() const { return m_starAnimation; }
    engine2d::CCSprite* cardPicture() const { return m_cardPicture; }

private:
    template <class Widget>
    Widget* find(const char* name);
    engine2d::extension::UILabel* label(const char* name) { return find<engine2d::extension::UILabel>(name); }
    engine2d::extension::UIImageView* image(const char* name) { return find<engine2d::extension::UIImageView>(name); }
    engine2d::extension::UIButton* button(const char* name) { return find<engine2d::extension::UIButton>(name); }
    void show(const char* name, bool visible);
    void showPicture(const char* name, const char* picture);
    void setLabel(const char* name, const std::string& text, const char* font, int size, bool outlined);
    void setNumber(const char* name, int value);

    void buildClipping();
    void removeStarAnimation();
    void showItemValue(Equipment* item);
    void showItemName(const Equipment* item);
    int itemGrade(const Equipment* item);
    void setButtonTitles(int kind, int slot);
    void bindRightToClose();
    void close();
    int levelCap() const;
    bool belowCap(int level) const;
    void lookForLevel(int level);
    void sendEnhance(bool showFrom);
    int costAt(int level) const;

    void showHeroCard(Hero* hero);
    void showHeroNumbers(Hero* hero);
    void showTalent(const Hero* hero);
    void showFates(Hero* hero, int teamIndex);

    engine2d::extension::UIWidget* m_root;
    Equipment* m_item;
    Hero* m_hero;
    int m_teamIndex;
    int m_slot;
    int m_mode;
    int m_evolutionStep;
    int m_enhanceStep;
    bool m_enhancePending;
    bool m_keepOnClose;
    engine2d::extension::CCArmature* m_starAnimation;
    engine2d::CCSprite* m_cardPicture;
    engine2d::CCPoint m_rightPosition;
    engine2d::CCPoint m_cardPosition;
};

#endif
