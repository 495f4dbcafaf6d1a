/*
 * Credits experience, silver, gold and hero experience to a player's record after fights.
 * Experience is a running total that is not reset at a new level: raise compares it with the
 * summed spans of the levels already passed, and creditLevelRewards then pays for the level now
 * held. Single fights go through credit, which pairs the two steps, while a repeat series raises
 * fight by fight and pays once at the end. Where heroes gain too, they come last, because their
 * level cap follows the player's level.
 */
#include "PlayerExperience.h"

#include "AwakeningRules.h"
#include "CampaignRules.h"
#include "TransferRules.h"

#include <algorithm>
#include <climits>

namespace standin {

namespace {

// The game's player level curve: level L takes L * (8L + 13) + 110 up to level 30 and
// L * (50L + 35) - 30000 from there to level 60. Both sides must count alike.
const int kCurveSplitLevel = 30;
const int kLastCurveLevel = 60;
const int kHighestGrade = 3;
const int kThreeStarFactor = 3;
const int kHeroLevelCapFactor = 3;
const int kPotentialPerLevel = 15;

// False as well for a stage with no task record; creditStageFight covers the next new stage with a
// separate test.
bool clearedBelowBest(const Player& player, int taskType)
{
    return std::any_of(player.tasks().begin(), player.tasks().end(), [taskType](const game::Task& task) {
        return task.task_type() == taskType && task.rank() < kHighestGrade;
    });
}

void addSilver(Profile& profile, long long amount)
{
    // The sum is taken in 64 bits and held at INT_MAX, so it cannot wrap round to a negative
    // amount.
    profile.set_silver(static_cast<int>(std::min<long long>(INT_MAX, profile.silver() + amount)));
}

// The table's value at the level; none for a level outside it or a table the world lacks.
int levelValue(bool present, const LevelRange& table, int level)
{
    if (!present || level < table.first() || level > table.last())
    {
        return 0;
    }
    return table.base() + table.step() * (level - table.first());
}

} // namespace

int PlayerExperience::lordExperience(const PlayerWorld& world, int level)
{
    return levelValue(world.has_lord_levels(), world.lord_levels(), level);
}

int PlayerExperience::levelSilver(int level)
{
    // Level 30 gives 2 * 30 * 31 = 1860 and level 31 gives 31 * 3150 = 97650.
    if (level >= 1 && level <= kCurveSplitLevel)
    {
        return 2 * level * (level + 1);
    }
    if (level > kCurveSplitLevel && level <= kLastCurveLevel)
    {
        return level * (100 * level + 50);
    }
    return 0;
}

int PlayerExperience::levelSpan(int level)
{
    if (level >= 1 && level <= kCurveSplitLevel)
    {
        return level * (8 * level + 13) + 110;
    }
    if (level > kCurveSplitLevel && level <= kLastCurveLevel)
    {
        return level * (50 * level + 35) - 30000;
    }
    return 0;
}

long long PlayerExperience::spansThrough(int level)
{
    long long sum = 0;
    for (int each = 1; each <= std::min(level, kLastCurveLevel); ++each)
    {
        sum += levelSpan(each);
    }
    return sum;
}

void PlayerExperience::credit(Profile& profile, int amount)
{
    if (raise(profile, amount))
    {
        creditLevelRewards(profile, 1);
    }
}

bool PlayerExperience::raise(Profile& profile, int amount)
{
    const long long total = static_cast<long long>(profile.exp()) + amount;
    // A level 2 player needs 131 + 168 = 299 in total: spansThrough(1) takes off 131, and the rest
    // must reach the span of 168. One call adds one level at most, even when the total covers
    // more.
    const bool raised = total - spansThrough(profile.level() - 1) >= levelSpan(profile.level());
    if (raised)
    {
        profile.set_level(profile.level() + 1);
    }
    profile.set_exp(static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, total))));
    return raised;
}

// The game's level-up panel credits the silver of the level the player holds when it opens.
void PlayerExperience::creditLevelRewards(Profile& profile, int levels)
{
    // The level must already be raised here. Two new levels ending at 7 pay 2 * 112 = 224 silver.
    addSilver(profile, static_cast<long long>(levelSilver(profile.level())) * levels);
    profile.set_gold(
        static_cast<int>(std::min<long long>(INT_MAX, profile.gold() + static_cast<long long>(kLevelUpGold) * levels)));
}

void PlayerExperience::creditStageFight(const PlayerWorld& world, Player& player, const Stage& stage, int grade)
{
    Profile& profile = *player.mutable_profile();
    const int taskType = stage.task_type();
    const bool newOrFirstBest =
        CampaignRules::nextStage(world, profile.task_type()) == taskType || clearedBelowBest(player, taskType);
    const int factor = grade == kHighestGrade && newOrFirstBest ? kThreeStarFactor : 1;
    // Read before credit may raise the level, so the fight pays by the level it was fought at.
    const int amount = lordExperience(world, profile.level());
    if (grade >= 1)
    {
        addSilver(profile, static_cast<long long>(stage.silver()) * factor);
    }
    credit(profile, amount * factor);
    // Runs after credit so that a level just gained already lifts the heroes' cap.
    creditTeamHeroes(world, player, stage.hero_exp() * factor, grade);
}

void PlayerExperience::creditTeamHeroes(const PlayerWorld& world, Player& player, int heroExp, int grade)
{
    // The panel shows a grade past the highest as a loss.
    if (grade < 1 || grade > kHighestGrade)
    {
        return;
    }
    const long long cap = static_cast<long long>(kHeroLevelCapFactor) * player.profile().level();
    for (game::Card& card : *player.mutable_cards())
    {
        // Cards outside the line-up and heroes at the cap gain nothing. At player level 10 the cap
        // is 30, so a level 29 hero still gains.
        if (card.position() <= 0 || card.level() >= cap)
        {
            continue;
        }
        card.set_exp(static_cast<int>(std::min<long long>(INT_MAX, static_cast<long long>(card.exp()) + heroExp)));
        const int reached = TransferRules::levelFor(world, card.exp(), AwakeningRules::starOf(world, card.card_type()));
        // The level only moves up; a hero going from 4 to 6 earns 15 * 2 = 30 potential.
        if (reached > card.level())
        {
            card.set_potential(card.potential() + kPotentialPerLevel * (reached - card.level()));
            card.set_level(reached);
        }
    }
}

void PlayerExperience::creditRepeatSeries(const PlayerWorld& world, Profile& profile, const Stage& stage, int fights)
{
    // Read once, so every fight of the series gives the experience of the starting level even
    // after raise lifts it.
    const int each = lordExperience(world, profile.level());
    addSilver(profile, static_cast<long long>(stage.silver()) * fights);
    int levels = 0;
    for (int fight = 0; fight < fights; ++fight)
    {
        levels += raise(profile, each) ? 1 : 0;
    }
    // The series' level-up panels open after its last fight, so each one credits the silver of
    // the level the series ended at.
    creditLevelRewards(profile, levels);
}

void PlayerExperience::creditOtherFight(const PlayerWorld& world, Player& player, int grade)
{
    Profile& profile = *player.mutable_profile();
    const int level = profile.level();
    credit(profile, lordExperience(world, level));
    creditTeamHeroes(world, player, levelValue(world.has_fight_hero_levels(), world.fight_hero_levels(), level), grade);
}

} // namespace standin
