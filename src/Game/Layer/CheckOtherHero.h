#ifndef GAME_LAYER_CHECKOTHERHERO_H
#define GAME_LAYER_CHECKOTHERHERO_H

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Editor/GUI/UILayer.h"

class Hero;
class HeroCard_layer;
class ShengwangLayer;

namespace game {
class m_ranks_show;
class m_renowns_index;
class m_users_show;
} // namespace game

namespace engine2d {
class CCSprite;
namespace extension {
class UIButton;
class UIImageView;
class UILabel;
} // namespace extension
} // namespace engine2d

// Another player's team, opened by the screen that asked for it (an arena ranking, the siege
// ranking, the crusade boss) with the reply: one hero at a time on the hero card with its
// skills on the left and its worn items on the right, a head strip to pick the hero whose
// last entry turns to the other player's renown page. The heroes are rebuilt from the reply
// and owned by the view; it sends nothing, observes nothing and swallows every touch until
// its close button takes it away.
//
// The reply is another player's data: cards, items and skills of ids the design tables lack
// are left out with a log line, as are heroes without a place in the team (a position of 0
// or below, one already taken, beyond the eighth), and whatever would belong to none of them.
class CheckOtherHero : public engine2d::extension::UILayer
{
public:
    static constexpr int kTouchPriority = -170;
    static constexpr int kZOrder = 20;
    static constexpr int kRenownZOrder = 90;
    static constexpr int kStripZOrder = 100;
    static constexpr int kMaxHeroes = 8;
    static constexpr unsigned int kNothingSelected = 999;
    static constexpr int kSlots = 4;

    // Builds the view from the reply and adds it to the running scene; null (logged) when
    // the view cannot be built, so no modal view is left without its close button.
    static CheckOtherHero* create(const game::m_ranks_show& team);
    static CheckOtherHero* create(const game::m_users_show& team);
    // The replies carry no name: the row that asks for a team names its player here, and the
    // view the next reply opens shows that name in its header.
    static void expectPlayer(const std::string& name);

    CheckOtherHero();
    ~CheckOtherHero() override;

    bool initWithHeros(const game::m_ranks_show& team);
    bool initWithHeros(std::map<int, Hero*>& heroes);

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;

    void selectHero(int index);
    void _updateSelectShowHero(unsigned int index);
    void _clickCloseCallback(engine2d::CCObject* sender);

    const std::vector<Hero*>& heroes() const { return m_heroes; }
    unsigned int selectedIndex() const { return m_selected; }
    engine2d::extension::UILayer* heroPage() const { return m_heroPage; }
    ShengwangLayer* renownPage() const { return m_renownPage; }
    HeroCard_layer* heroCard() const { return m_card; }
    engine2d::extension::UIButton* closeButton() const { return m_close; }
    engine2d::extension::UILabel* playerNameLabel() const { return m_playerName; }
    engine2d::CCSprite* skillIcon(int slot) const { return m_skillIcons[slot]; }
    engine2d::CCSprite* skillFrame(int slot) const { return m_skillFrames[slot]; }
    engine2d::CCSprite* itemIcon(int slot) const { return m_itemIcons[slot]; }
    engine2d::CCSprite* itemFrame(int slot) const { return m_itemFrames[slot]; }

private:
    void rebuildTeam(const game::m_ranks_show& team, std::map<int, Hero*>& heroes);
    void keepAtPosition(Hero* hero, std::map<int, Hero*>& heroes);
    void attachItems(const game::m_ranks_show& team, std::map<int, Hero*>& heroes);
    void attachSkills(const game::m_ranks_show& team, std::map<int, Hero*>& heroes);
    void copyRenowns(const game::m_ranks_show& team);
    void _initSkills();
    void _initEquipments();
    void addStrip();
    void addCloseButton();
    void addPlayerName(engine2d::extension::UIImageView* banner);
    void _updateSkill(Hero* hero);
    void _updateEquipment(Hero* hero);
    void showRenownPage();
    void showHeroPage(unsigned int index);

    engine2d::extension::UIButton* m_close;
    HeroCard_layer* m_card;
    std::vector<Hero*> m_heroes;
    unsigned int m_selected;
    engine2d::CCSprite* m_skillIcons[kSlots];
    engine2d::CCSprite* m_skillFrames[kSlots];
    engine2d::CCSprite* m_itemIcons[kSlots];
    engine2d::CCSprite* m_itemFrames[kSlots];
    engine2d::extension::UILayer* m_heroPage;
    ShengwangLayer* m_renownPage;
    std::unique_ptr<game::m_renowns_index> m_renowns;
    engine2d::extension::UIImageView* m_background;
    engine2d::extension::UILabel* m_playerName;
    // The items and learnt skills the heroes wear, each with the deleter of its own kind;
    // the view deletes them before the heroes.
    std::vector<std::shared_ptr<void>> m_worn;
};

#endif
