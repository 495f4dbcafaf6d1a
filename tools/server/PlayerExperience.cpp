#include "PlayerExperience.h"

#include "CampaignRules.h"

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

bool clearedBelowBest(const Player& player, int taskType)
{
    return std::any_of(player.tasks().begin(), player.tasks().end(), [taskType](const game::Task& task) {
        return task.task_type() == taskType && task.rank() < kHighestGrade;
    });
}

} // namespace

int PlayerExperience::lordExperience(const PlayerWorld& world, int level)
{
    const LevelRange& table = world.lord_levels();
    if (!world.has_lord_levels() || level < table.first() || level > table.last())
    {
        return 0;
    }
    return table.base() + table.step() * (level - table.first());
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
    const long long total = static_cast<long long>(profile.exp()) + amount;
    if (total - spansThrough(profile.level() - 1) >= levelSpan(profile.level()))
    {
        profile.set_level(profile.level() + 1);
    }
    profile.set_exp(static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, total))));
}

void PlayerExperience::creditStageFight(const PlayerWorld& world, Player& player, int taskType, int grade)
{
    Profile& profile = *player.mutable_profile();
    const int amount = lordExperience(world, profile.level());
    const bool newOrFirstBest =
        CampaignRules::nextStage(world, profile.task_type()) == taskType || clearedBelowBest(player, taskType);
    credit(profile, grade == kHighestGrade && newOrFirstBest ? amount * kThreeStarFactor : amount);
}

void PlayerExperience::creditRepeatSeries(const PlayerWorld& world, Profile& profile, int fights)
{
    const int each = lordExperience(world, profile.level());
    for (int fight = 0; fight < fights; ++fight)
    {
        credit(profile, each);
    }
}

void PlayerExperience::creditOtherFight(const PlayerWorld& world, Profile& profile)
{
    credit(profile, lordExperience(world, profile.level()));
}

} // namespace standin
