#ifndef GAME_FIGHT_FIGHTITEMENEMY_H
#define GAME_FIGHT_FIGHTITEMENEMY_H

#include "Common/EnemyTile.h"
#include "Game/Fight/FightItem.h"

// A tile of the defending side, on the right: its hit points may be hidden and it shows
// NPCs as well as heroes.
class FightItemEnemy : public FightItem, public EnemyTile
{
public:
    static constexpr const char* kLayout = "fight_item_enemy.json";
    // Hit points above this are not shown.
    static constexpr int kShownHpLimit = 999999;
    // Card types from here on are NPCs.
    static constexpr int kFirstNpc = 8000;

    static FightItemEnemy* create();
    static LayoutDeclaration layoutDeclaration();

    engine2d::extension::UIWidget* getHeadImg() override { return FightItem::getHeadImg(); }

protected:
    const char* layoutFile() const override { return kLayout; }
    float numberScale() const override { return 1.3f; }
    std::string hpText(int hp) const override;
    void showNameAndPortrait(int cardType) override;
};

#endif
