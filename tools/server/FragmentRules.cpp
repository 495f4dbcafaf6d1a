/*
 * Runs the fragment hunt and the skill compound on a player's record. `offer` deals out the
 * world's opponents and stores them by slot, and `fight` looks its slot up in that stored offer,
 * so an offer has to come first. A won fight grants the slot's fragment, and `compound` later
 * trades a complete set for the skill. Refusals are decided before the player is charged.
 */
#include "FragmentRules.h"

#include "BattleBuilder.h"
#include "ErrorCodes.h"
#include "FileReader.h"

namespace standin {

namespace {

const FragmentOpponent* opponentOf(const World& world, const std::string& userId)
{
    for (const FragmentOpponent& opponent : world.data().fragment_opponents())
    {
        if (opponent.user_id() == userId)
        {
            return &opponent;
        }
    }
    return nullptr;
}

const SkillFragments* setOf(const World& world, int skillType)
{
    for (const SkillFragments& set : world.data().skill_fragments())
    {
        if (set.skill_type() == skillType)
        {
            return &set;
        }
    }
    return nullptr;
}

game::Fragment* heldFragment(Player& player, int fragmentType)
{
    for (game::Fragment& fragment : *player.mutable_fragments())
    {
        // An entry with a count of 0 is treated as not held.
        if (fragment.frag_type() == fragmentType && fragment.num() > 0)
        {
            return &fragment;
        }
    }
    return nullptr;
}

void takeOne(Player& player, int fragmentType)
{
    auto& fragments = *player.mutable_fragments();
    for (int i = 0; i < fragments.size(); ++i)
    {
        if (fragments.Get(i).frag_type() != fragmentType)
        {
            continue;
        }
        game::Fragment& fragment = *fragments.Mutable(i);
        fragment.set_num(fragment.num() - 1);
        if (fragment.num() <= 0)
        {
            // Deleting shifts the later entries down, which does no harm here because the method
            // returns right after it.
            fragments.DeleteSubrange(i, 1);
        }
        return;
    }
}

} // namespace

void FragmentRules::offer(const World& world, Player& player, const std::vector<int>& fragmentTypes,
                          game::m_fragments_list& reply)
{
    // The old offer goes even when no types are asked for, so its slots can no longer be fought.
    player.clear_offered_opponents();
    if (fragmentTypes.empty())
    {
        return;
    }
    int next = 0;
    for (const FragmentOpponent& opponent : world.data().fragment_opponents())
    {
        // The types are dealt in rotation: types 5 and 9 over three opponents give 5, 9, 5.
        const int fragmentType = fragmentTypes[next++ % fragmentTypes.size()];
        game::FragUser& user = *reply.add_users();
        user.set_level(opponent.level());
        user.set_name(opponent.name());
        user.set_frag_type(fragmentType);
        *user.mutable_cards() = opponent.cards();
        user.set_id(opponent.user_id());
        // Added in the same pass as the reply's user, so the slot the game sends back is the index
        // in both lists.
        OfferedOpponent& offered = *player.add_offered_opponents();
        offered.set_user_id(opponent.user_id());
        offered.set_frag_type(fragmentType);
    }
}

int FragmentRules::fight(World& world, Player& player, int slot, const std::string& battleDirectory,
                         game::m_fragments_create& reply, std::string& cause)
{
    if (slot < 0 || slot >= player.offered_opponents_size())
    {
        cause = "no opponent offered on slot " + std::to_string(slot);
        return ErrorCodes::kUnknownSlot;
    }
    Profile& profile = *player.mutable_profile();
    if (profile.combat() < 1)
    {
        cause = "no combat points left";
        return ErrorCodes::kNoCombat;
    }
    const OfferedOpponent& offered = player.offered_opponents(slot);
    const FragmentOpponent* opponent = opponentOf(world, offered.user_id());
    // The stored battle is read before the combat point is taken, so an unreadable file costs the
    // player nothing.
    if (!opponent || !FileReader::readMessage(battleDirectory + "/" + opponent->battle(), *reply.mutable_battle()))
    {
        cause = "the opponent's stored battle cannot be read";
        return ErrorCodes::kNoBattle;
    }
    profile.set_combat(profile.combat() - 1);
    // Only the report is rebuilt, from the player's current team and the opponent's listed cards.
    // The stored rank still decides the outcome.
    const BattleBuilder::Side defense = BattleBuilder::listedTeam(
        world.data(), opponent->name(), opponent->level(), {opponent->cards().begin(), opponent->cards().end()});
    *reply.mutable_battle()->mutable_report() =
        BattleBuilder::build(BattleBuilder::teamOf(world.data(), player), defense, reply.battle().rank());
    // A rank of 0 or less is a lost fight: the combat point is spent and no gift is added.
    if (reply.battle().rank() <= 0)
    {
        return 0;
    }
    game::Gift& gift = *reply.mutable_gift();
    gift.set_gift_type(offered.frag_type());
    gift.set_num(1);
    gift.set_level(0);
    // The grant works on the reply's own gift, so an id set by it reaches the game.
    world.grant(player, gift);
    return 0;
}

int FragmentRules::compound(World& world, Player& player, int skillType, game::m_skills_create& reply,
                            std::string& cause)
{
    const SkillFragments* set = setOf(world, skillType);
    if (!set)
    {
        cause = "no fragment set of skill " + std::to_string(skillType);
        return ErrorCodes::kUnknownSkill;
    }
    // All types are checked before the first is taken, so an incomplete set leaves the player's
    // fragments as they were.
    for (int fragmentType : set->frag_types())
    {
        if (!heldFragment(player, fragmentType))
        {
            cause = "fragment " + std::to_string(fragmentType) + " is missing";
            return ErrorCodes::kIncompleteSet;
        }
    }
    for (int fragmentType : set->frag_types())
    {
        takeOne(player, fragmentType);
    }
    game::Gift& gift = *reply.add_gifts();
    gift.set_gift_type(skillType);
    gift.set_num(1);
    gift.set_level(1);
    world.grant(player, gift);
    return 0;
}

} // namespace standin
