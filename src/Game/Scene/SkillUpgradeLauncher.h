#ifndef GAME_GAME_SCENE_SKILLUPGRADELAUNCHER_H
#define GAME_GAME_SCENE_SKILLUPGRADELAUNCHER_H

#include "Game/Layer/ItemDetailLauncher.h"

// The item detail panel's way to the skill upgrade: the screen is made for the panel's skill
// and hero and pushed. The panel's other follow-up screens open as the default launcher
// opens them.
class SkillUpgradeLauncher : public ItemDetailLauncher
{
public:
    // Puts the one launcher of the program in place.
    static void install();

    bool openSkillUpgrade(const Skill* skill, const Hero* hero) override;
};

#endif
