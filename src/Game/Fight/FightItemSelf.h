#ifndef GAME_FIGHT_FIGHTITEMSELF_H
#define GAME_FIGHT_FIGHTITEMSELF_H

#include "Game/Fight/FightItem.h"

// A tile of the attacking side, on the left.
class FightItemSelf : public FightItem
{
public:
    static constexpr const char* kLayout = "fight_item_self.json";
    static FightItemSelf* create();
    static LayoutDeclaration layoutDeclaration();

protected:
    const char* layoutFile() const override { return kLayout; }
    float numberScale() const override { return 2.0f; }
};

#endif
