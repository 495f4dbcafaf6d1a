/*
 * Keeps a player's progress through the stages: best ranks, fights counted against a daily limit,
 * the furthest stage and the drinks earned by chapters. A win updates all of these in one pass,
 * and the limit is then read back from the same counters. Resetting a count or clearing the wait
 * costs gold, which is checked before anything is taken. Missing records and counters simply mean
 * nothing has been done yet.
 */
#include "CampaignRules.h"

#include "ErrorCodes.h"

#include <algorithm>
#include <climits>

namespace standin {

namespace {

const int kFirstStage = 2;
const int kBestRank = 3;
// A stage number divided by this gives its chapter, so 305 lies in chapter 3.
const int kStagesPerChapter = 100;

// Counters: the player's task counters, read-only or not.
template <typename Counters>
auto counterIn(Counters& counters, int taskType) -> decltype(&*counters.begin())
{
    for (auto& counter : counters)
    {
        if (counter.task_type() == taskType)
        {
            return &counter;
        }
    }
    return nullptr;
}

// Looks through recorded stages only, leaving out the one the caller is judging itself.
bool belowBestInChapter(const Player& player, int chapter, int except)
{
    for (const game::Task& task : player.tasks())
    {
        if (task.task_type() != except && task.task_type() / kStagesPerChapter == chapter && task.rank() < kBestRank)
        {
            return true;
        }
    }
    return false;
}

bool hasDrink(const Player& player, int chapterValue)
{
    for (const game::TaskDrink& drink : player.task_drinks())
    {
        if (drink.stage() == chapterValue)
        {
            return true;
        }
    }
    return false;
}

} // namespace

const Stage* CampaignRules::stageOf(const PlayerWorld& world, int taskType)
{
    for (const Stage& stage : world.stages())
    {
        if (stage.task_type() == taskType)
        {
            return &stage;
        }
    }
    return nullptr;
}

int CampaignRules::nextStage(const PlayerWorld& world, int taskType)
{
    // 0 stands for a player who has not won a stage yet.
    if (taskType == 0)
    {
        return kFirstStage;
    }
    const Stage* stage = stageOf(world, taskType);
    // A stage that names no successor, or is not in the world, is followed by the next number.
    return stage && stage->has_next_task_type() ? stage->next_task_type() : taskType + 1;
}

int CampaignRules::todaysFights(const Player& player, int taskType)
{
    const game::TaskCounter* counter = counterIn(player.task_counters(), taskType);
    return counter ? counter->num() : 0;
}

int CampaignRules::fightsLeft(const Player& player, const Stage& stage)
{
    if (!stage.has_daily_limit())
    {
        // Stands for no limit; repeatFights cuts it down to its own maximum.
        return INT_MAX;
    }
    return stage.daily_limit() - todaysFights(player, stage.task_type());
}

int CampaignRules::repeatFights(const Player& player, const Stage& stage)
{
    return std::min(fightsLeft(player, stage), kRepeatFightsAtMost);
}

void CampaignRules::recordWin(const PlayerWorld& world, Player& player, int taskType, int rank, int fights)
{
    game::Task* record = nullptr;
    for (game::Task& task : *player.mutable_tasks())
    {
        record = task.task_type() == taskType ? &task : record;
    }
    // Must be worked out before the rank is raised below, since afterwards the stage would already
    // look best. It is true only the first time a stage gets there.
    const bool reachesBest = rank >= kBestRank && (!record || record->rank() < kBestRank);
    if (!record)
    {
        record = player.add_tasks();
        record->set_task_type(taskType);
        record->set_rank(0);
    }
    // A weaker repeat never lowers the recorded rank.
    record->set_rank(std::max(record->rank(), rank));
    game::TaskCounter* counter = counterIn(*player.mutable_task_counters(), taskType);
    if (!counter)
    {
        counter = player.add_task_counters();
        counter->set_task_type(taskType);
        counter->set_num(0);
    }
    counter->set_num(counter->num() + fights);
    Profile& profile = *player.mutable_profile();
    // Progress moves only when the stage won is the very next one, so replaying an old stage
    // leaves it alone.
    if (nextStage(world, profile.task_type()) == taskType)
    {
        profile.set_task_type(taskType);
    }
    const int chapter = taskType / kStagesPerChapter;
    // If a chapter ends at 110 and the next stage is 201, 2 is greater than 1 and the chapter
    // counts as done.
    const bool chapterDone = nextStage(world, profile.task_type()) / kStagesPerChapter > chapter;
    // Requiring a first best rank keeps a replay from earning the drink again once it has been
    // taken and its entry is gone. Drinks are filed under the chapter after the finished one, so
    // chapter 1 gives value 2.
    if (reachesBest && chapterDone && !belowBestInChapter(player, chapter, taskType) && !hasDrink(player, chapter + 1))
    {
        game::TaskDrink& drink = *player.add_task_drinks();
        drink.set_stage(chapter + 1);
        drink.set_num(kDrinkNumber);
    }
}

int CampaignRules::resetCount(Player& player, const Stage& stage, std::string& cause)
{
    // The number of fights handed back, which also sets the price; a stage without a limit gets
    // the full maximum.
    const int given = stage.has_daily_limit() ? std::min(stage.daily_limit(), kRepeatFightsAtMost) : kRepeatFightsAtMost;
    Profile& profile = *player.mutable_profile();
    if (profile.gold() < kResetGoldPerFight * given)
    {
        cause = "not enough gold for the reset";
        return ErrorCodes::kNoGold;
    }
    profile.set_gold(profile.gold() - kResetGoldPerFight * given);
    auto& counters = *player.mutable_task_counters();
    for (int i = 0; i < counters.size(); ++i)
    {
        if (counters.Get(i).task_type() != stage.task_type())
        {
            continue;
        }
        // With 5 given, a count of 7 drops to 2, while a count of 3 loses its counter, which reads
        // as 0 fights.
        const int left = counters.Get(i).num() - given;
        if (left > 0)
        {
            counters.Mutable(i)->set_num(left);
        }
        else
        {
            counters.erase(counters.begin() + i);
        }
        // A stage has one counter, and erasing has shifted the indexes, so the loop stops here.
        break;
    }
    return 0;
}

int CampaignRules::clearWait(Player& player, std::string& cause)
{
    Profile& profile = *player.mutable_profile();
    if (profile.vip() < kWaitClearVip)
    {
        cause = "the wait is cleared from VIP 6 on";
        return ErrorCodes::kLowVip;
    }
    if (profile.gold() < kWaitClearGold)
    {
        cause = "not enough gold to clear the wait";
        return ErrorCodes::kNoGold;
    }
    // Both checks are behind us, so gold is spent only when the wait is really cleared.
    profile.set_gold(profile.gold() - kWaitClearGold);
    player.set_repeat_wait_seconds(0);
    return 0;
}

int CampaignRules::takeDrink(Player& player, int chapterValue, std::string& cause)
{
    auto& drinks = *player.mutable_task_drinks();
    for (int i = 0; i < drinks.size(); ++i)
    {
        if (drinks.Get(i).stage() == chapterValue && drinks.Get(i).num() > 0)
        {
            // The whole entry goes, so the same drink cannot be taken twice; returning at once
            // avoids walking on over shifted indexes.
            drinks.erase(drinks.begin() + i);
            Profile& profile = *player.mutable_profile();
            profile.set_strength(profile.strength() + kDrinkStamina);
            return 0;
        }
    }
    cause = "no drink of that chapter is waiting";
    return ErrorCodes::kNoDrink;
}

} // namespace standin
