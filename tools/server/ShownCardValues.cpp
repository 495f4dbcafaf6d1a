/*
 * Copies a held card and replaces its four combat bonuses with full values, each being the type's
 * base plus the bonus, grown by level.
 */
#include "ShownCardValues.h"

namespace standin {

namespace {

const CardGrade* gradeOf(const PlayerWorld& world, int cardType)
{
    for (const CardGrade& grade : world.card_grades())
    {
        if (grade.card_type() == cardType)
        {
            return &grade;
        }
    }
    return nullptr;
}

// As the game counts: the growth for every level above the first, the fraction cut off.
int atLevel(int base, float growth, int level)
{
    // Base 100 with growth 2.5 at level 4 makes 107.5, cut to 107; level 1 gives the base alone.
    return static_cast<int>(static_cast<float>(base) + growth * static_cast<float>(level - 1));
}

} // namespace

// The result no longer holds bonuses, so passing it in again would add the base twice.
game::Card ShownCardValues::shown(const PlayerWorld& world, const game::Card& held)
{
    game::Card card = held;
    const CardGrade* found = gradeOf(world, held.card_type());
    // The default instance is static, so the reference stays valid for an unlisted type.
    const CardGrade& grade = found ? *found : CardGrade::default_instance();
    card.set_blood(atLevel(grade.life() + held.blood(), grade.life_growth(), held.level()));
    card.set_force(atLevel(grade.power() + held.force(), grade.power_growth(), held.level()));
    card.set_attack(atLevel(grade.attack() + held.attack(), grade.attack_growth(), held.level()));
    card.set_defense(atLevel(grade.defence() + held.defense(), grade.defence_growth(), held.level()));
    return card;
}

} // namespace standin
