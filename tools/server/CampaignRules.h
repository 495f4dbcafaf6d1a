#ifndef TOOLS_SERVER_CAMPAIGNRULES_H
#define TOOLS_SERVER_CAMPAIGNRULES_H

#include "world.pb.h"

#include <string>

namespace standin {

// The campaign's bookkeeping on a player: today's fights of a stage, the stars and the
// furthest stage cleared, the repeat-fight wait and its clearing, the daily count reset and
// the chapter drinks. Each changing operation answers 0 or the error code, with the cause.
class CampaignRules
{
public:
    static constexpr int kRepeatFightsAtMost = 10;
    static constexpr int kRepeatWaitSeconds = 600;
    static constexpr int kResetGoldPerFight = 10;
    static constexpr int kWaitClearGold = 50;
    static constexpr int kWaitClearVip = 6;
    static constexpr int kDrinkStamina = 10;
    static constexpr int kDrinkNumber = 10;
    static constexpr int kResetCount = 0;

    // Null for a task type without a stage.
    static const Stage* stageOf(const PlayerWorld& world, int taskType);
    // The stage after the furthest cleared one (2 before any).
    static int nextStage(const PlayerWorld& world, int taskType);
    static int todaysFights(const Player& player, int taskType);
    // Fights the stage allows today (a large number without a limit).
    static int fightsLeft(const Player& player, const Stage& stage);
    static int repeatFights(const Player& player, const Stage& stage);
    // A won fight (or series): the stars kept, today's count, the furthest stage, and a
    // chapter drink when its last stage below three stars reaches three.
    static void recordWin(const PlayerWorld& world, Player& player, int taskType, int rank, int fights);
    static int resetCount(Player& player, const Stage& stage, std::string& cause);
    static int clearWait(Player& player, std::string& cause);
    // chapterValue: the chapter + 1; the drink goes and the stamina comes.
    static int takeDrink(Player& player, int chapterValue, std::string& cause);
};

} // namespace standin

#endif
