#ifndef GAME_GAME_SCENE_S_SKILL_DATA_H
#define GAME_GAME_SCENE_S_SKILL_DATA_H

#include "actions/CCCallFunc.h"

class CTouchSkill;
class Skill;

namespace engine2d {
namespace extension {
class UIButton;
class UIImageView;
class UILabel;
} // namespace extension
} // namespace engine2d

// One row of the martial arts list: the skill's icon, name, stars, level and, when it is
// equipped, the hero holding it, with a choose button. The background is the row's root;
// the rest are its children.
struct S_Skill_Data
{
    static constexpr int kMaxStars = 6;
    static constexpr int kFontSize = 20;

    // Builds the row's widgets, empty.
    S_Skill_Data();
    // Fills the row for the skill; the choose button carries the tag and calls the handler.
    void fill(Skill* skill, int tag, engine2d::CCObject* target, engine2d::SEL_CallFuncO onChoose);

    engine2d::extension::UIImageView* background;
    CTouchSkill* icon;
    engine2d::extension::UILabel* name;
    engine2d::extension::UILabel* kind;
    engine2d::extension::UIImageView* stars[kMaxStars];
    engine2d::extension::UILabel* equipped;
    engine2d::extension::UILabel* heroName;
    engine2d::extension::UILabel* level;
    engine2d::extension::UIButton* choose;
};

#endif
