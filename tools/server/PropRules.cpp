/*
 * Spends props from a player's list and passes on what they bring. Both use and open look the prop
 * up with held, refuse with an error code before anything changes, and take one unit through
 * takeOne. The pointer from held leads into the player's list, so it must not be used once takeOne
 * has run.
 */
#include "PropRules.h"

#include "ArenaRules.h"
#include "ErrorCodes.h"

namespace standin {

namespace {

constexpr int kFirstStaminaProp = 6014;
constexpr int kLastStaminaProp = 6018;
constexpr int kFirstCombatProp = 6019;
constexpr int kLastCombatProp = 6023;
constexpr int kSilverProp = 6116;
constexpr int kGoldProp = 6117;

bool within(int value, int lowest, int highest)
{
    return value >= lowest && value <= highest;
}

// A prop whose count reaches 0 leaves the list, as the game's own list drops it.
void takeOne(Player& player, const std::string& id)
{
    auto* props = player.mutable_props();
    for (int i = 0; i < props->size(); ++i)
    {
        game::Prop& prop = *props->Mutable(i);
        if (prop.id() != id)
        {
            continue;
        }
        prop.set_num(prop.num() - 1);
        if (prop.num() <= 0)
        {
            // id may refer to the string inside the entry being deleted, and the indexes behind it
            // shift, so the loop must end after this.
            props->DeleteSubrange(i, 1);
        }
        return;
    }
}

} // namespace

// Returns the first entry of the type with a positive count, as a pointer into the player's own
// list.
game::Prop* PropRules::held(Player& player, int propType)
{
    for (game::Prop& prop : *player.mutable_props())
    {
        if (prop.prop_type() == propType && prop.num() > 0)
        {
            return &prop;
        }
    }
    return nullptr;
}

// A type the world lists no effect for counts as 0, so its prop adds nothing.
int PropRules::effectOf(const PlayerWorld& world, int propType)
{
    for (const PropEffect& effect : world.prop_effects())
    {
        if (effect.prop_type() == propType)
        {
            return effect.value();
        }
    }
    return 0;
}

void PropRules::applyEffect(const PlayerWorld& world, Player& player, const game::Prop& prop)
{
    Profile& profile = *player.mutable_profile();
    const int type = prop.prop_type();
    if (within(type, kFirstStaminaProp, kLastStaminaProp))
    {
        profile.set_strength(profile.strength() + effectOf(world, type));
    }
    else if (within(type, kFirstCombatProp, kLastCombatProp))
    {
        profile.set_combat(profile.combat() + effectOf(world, type));
    }
    else if (type == kSilverProp)
    {
        profile.set_silver(profile.silver() + prop.num());
    }
    else if (type == kGoldProp)
    {
        profile.set_gold(profile.gold() + prop.num());
    }
    else if (type == ArenaRules::kChallengeProp)
    {
        ArenaRules::addChallenge(player);
    }
}

int PropRules::use(const PlayerWorld& world, Player& player, int propType, std::string& cause)
{
    const game::Prop* prop = held(player, propType);
    if (!prop)
    {
        cause = "a prop the player does not hold";
        return ErrorCodes::kNoProp;
    }
    // The effect comes first because it reads prop, whose entry takeOne may delete.
    applyEffect(world, player, *prop);
    takeOne(player, prop->id());
    return 0;
}

int PropRules::open(World& world, Player& player, int propType, google::protobuf::RepeatedPtrField<game::Gift>& opened,
                    std::string& cause)
{
    const game::Prop* prop = held(player, propType);
    if (!prop)
    {
        cause = "a box or pack the player does not hold";
        return ErrorCodes::kNoProp;
    }
    const PropContents* contents = nullptr;
    for (const PropContents& entry : world.data().prop_contents())
    {
        // There is no early exit: if a type is listed twice, the later entry wins.
        contents = entry.prop_type() == propType ? &entry : contents;
    }
    if (!contents)
    {
        cause = "a box or pack the world lists no contents for";
        return ErrorCodes::kNoContents;
    }
    // Taken only once the contents are known, so a refused opening costs no box.
    takeOne(player, prop->id());
    for (const game::Gift& gift : contents->gifts())
    {
        game::Gift& granted = *opened.Add();
        granted = gift;
        // grant is handed the copy in opened, not the world's own list of contents.
        world.grant(player, granted);
    }
    return 0;
}

} // namespace standin
