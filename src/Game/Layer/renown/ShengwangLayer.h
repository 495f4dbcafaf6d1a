#ifndef GAME_LAYER_SHENGWANGLAYER_H
#define GAME_LAYER_SHENGWANGLAYER_H

#include <vector>

#include "Common/LayoutDeclaration.h"
#include "Editor/GUI/UILayer.h"

class Hero;

namespace game {
class Renown;
class m_renowns_index;
} // namespace game

namespace engine2d {
namespace extension {
class UIButton;
class UIImageView;
class UILabel;
class UILabelAtlas;
class UIWidget;
} // namespace extension
} // namespace engine2d

// The renown page of another player's heroes view: six medals with the level reached in
// each, the total summed from every renown (some types count as a percentage of the base
// renown), a button that lists every renown, and one row per hero. A medal opens the detail
// of its renown, the button the list (see ShengwangPanels). The page keeps no data of its
// own: the renowns and the heroes belong to the view that shows it.
class ShengwangLayer : public engine2d::extension::UILayer
{
public:
    static constexpr int kMedals = 6;
    // The renown every percentage type is a share of.
    static constexpr int kBaseRenown = 23001;

    static LayoutDeclaration layoutDeclaration();
    static ShengwangLayer* create();
    // The total of the renowns: the base renown's num (the last one of its type) times the
    // percentage of each flagged type, plus the num of every other.
    static int totalOf(const game::m_renowns_index& renowns);
    static bool isPercentage(int renownType);

    ShengwangLayer();
    ~ShengwangLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void onRecvRenown(game::m_renowns_index* renowns);
    void setheros(std::vector<Hero*>& heroes);
    const game::Renown* getRenownByType(int type) const;

    void onBtnAllClick(engine2d::CCObject* sender);
    void onBtnWeiwang1Click(engine2d::CCObject* sender);
    void onBtnWeiwang2Click(engine2d::CCObject* sender);
    void onBtnWeiwang3Click(engine2d::CCObject* sender);
    void onBtnWeiwang4Click(engine2d::CCObject* sender);
    void onBtnWeiwang5Click(engine2d::CCObject* sender);
    void onBtnWeiwang6Click(engine2d::CCObject* sender);

    engine2d::extension::UILabel* levelLabel(int medal) const { return m_levels[medal]; }
    engine2d::extension::UILabelAtlas* totalLabel() const { return m_total; }
    const std::vector<engine2d::extension::UIWidget*>& heroRows() const { return m_rows; }

private:
    void bindMedals();
    void bindButtons();
    void addLevelLabels();
    void clearRows();
    void addHeroRow(const Hero& hero, float y);
    void openMedal(int medal);

    engine2d::extension::UIWidget* m_root;
    engine2d::extension::UIImageView* m_medals[kMedals];
    engine2d::extension::UILabel* m_levels[kMedals];
    engine2d::extension::UILabelAtlas* m_total;
    engine2d::extension::UIButton* m_all;
    std::vector<Hero*> m_heroes;
    game::m_renowns_index* m_renowns;
    std::vector<engine2d::extension::UIWidget*> m_rows;
};

#endif
