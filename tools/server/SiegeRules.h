#ifndef TOOLS_SERVER_SIEGERULES_H
#define TOOLS_SERVER_SIEGERULES_H

#include "BattleBuilder.h"
#include "FormFields.h"
#include "world.pb.h"

#include <string>

namespace standin {

// A player's siege: the index of its state, the ladders of the four team sizes, the start
// of a siege (one of three a day; with none left it does not start) and the attribute bonus
// chosen after it, one percent per three stars kept from the last siege. Each answers 0 or
// the error code, with the cause.
class SiegeRules
{
public:
    static constexpr int kTypes = 4;
    static constexpr int kStarsPerPercent = 3;

    enum Step
    {
        kIdle = 0,
        kChoosing = 1,
        kFighting = 2,
        kExchange = 3,
        kAward = 4,
    };
    static constexpr int kOpponents = 3;
    static constexpr int kLevelsPerStage = 5;
    static constexpr int kLevelsPerExchange = 3;

    static void index(const Player& player, game::m_sieges_index& reply);
    static int top(const PlayerWorld& world, const FormFields& form, game::m_sieges_top& reply, std::string& cause);
    static int start(Player& player, const FormFields& form, bool& started, std::string& cause);
    static int addition(Player& player, const FormFields& form, game::m_sieges_addition& reply, std::string& cause);

    // The three opponents of a level.
    static int opponents(const SiegeCourse& course, int level, game::m_sieges_show& reply, std::string& cause);
    // Checks a fight against opponent "type" and names the stored battle it replays.
    static int battleFor(const SiegeCourse& course, const Player& player, const FormFields& form, int& opponent,
                         std::string& battle, std::string& cause);
    // The siege after a fight of that result: a win earns result x (3 - opponent) stars and
    // leads to the award, the exchange or the next level; anything else ends the siege.
    static void fought(Player& player, int opponent, int result);
    // The opponent chosen at the level under way: as many of its heroes as the player fields,
    // at that level.
    static BattleBuilder::Side opponentSide(const PlayerWorld& world, const Player& player, int opponent);
    static void exchangeList(const SiegeCourse& course, game::m_sieges_extra& reply);
    static int exchange(const SiegeCourse& course, Player& player, const FormFields& form,
                        game::m_sieges_exchange_extra& reply, std::string& cause);
    // The award of the stage just won; a stage short of the stars has none, and the siege goes on.
    static void award(const SiegeCourse& course, Player& player, game::m_sieges_award& reply);
    // The gifts of the award due, for the caller to grant; the siege goes on.
    static int takeAward(const SiegeCourse& course, Player& player, const FormFields& form,
                         google::protobuf::RepeatedPtrField<game::Gift>& gifts, std::string& cause);

private:
    // The form's "type" when it is 0 to 3.
    static bool typeOf(const FormFields& form, int& type);
    static bool awardEarned(const SiegeCourse& course, const SiegeState& siege);
    // The step after a stage's award: the exchange when the level is one of its, else a fight.
    static void passAward(SiegeState& siege);
    static void endSiege(SiegeState& siege);
};

} // namespace standin

#endif
