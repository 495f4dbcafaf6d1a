#ifndef GAME_FIGHT_FIGHTROWLAYER_H
#define GAME_FIGHT_FIGHTROWLAYER_H

#include "Common/LayoutDeclaration.h"
#include "Editor/GUI/UIWidget.h"

// One line of the battlefield; the tiles of the line are its children.
class FightRowLayer : public engine2d::extension::UIWidget
{
public:
    static FightRowLayer* create();
    static LayoutDeclaration layoutDeclaration();

    bool init() override;
};

#endif
