#ifndef TOOLS_SERVER_ARENARULES_H
#define TOOLS_SERVER_ARENARULES_H

#include "FormFields.h"
#include "world.pb.h"

#include <string>

namespace standin {

// The arena ladder kept in the world: every listed player holds one rank, the player who
// asks for the ladder joins it at the bottom the first time. A challenge reaches the five
// ranks just above the own one; it is won when the challenger's level is not below the
// opponent's, and a win swaps the two ranks. The score buys refining props, 200 a prop, and
// each rank milestone reached grants its gold once. Each changing operation answers 0 or
// the error code, with the cause.
class ArenaRules
{
public:
    static constexpr int kReach = 5;
    static constexpr int kScorePerExchange = 200;
    static constexpr int kExchangeProp = 6072;
    static constexpr int kChallengeProp = 6067;

    // Row kinds of the ladder reply: out of reach, within reach, below the player, and a
    // listed fighter without an account (within reach).
    enum EntryType
    {
        kOutOfReach = 0,
        kChallenge = 1,
        kBelow = 2,
        kUnnamedChallenge = 3,
    };

    // Challenges a day: VIP level + 4 for VIP 3 to 13, else 6.
    static int allowance(int vip);
    // The gold a milestone grants, 0 for a rank that is no milestone.
    static int milestoneReward(int milestone);
    static const game::Rank* entryAt(const PlayerWorld& world, int rank);
    // The player's rank, joining the ladder below its last entry when not on it.
    static int join(PlayerWorld& world, const Player& player);

    static void index(PlayerWorld& world, Player& player, game::m_ranks_index& reply);
    // stored: the battle whose result's magnitude every challenge takes; the report is played
    // between the two teams.
    static int challenge(PlayerWorld& world, Player& player, const FormFields& form, const game::Battle& stored,
                         game::m_ranks_create& reply, std::string& cause);
    // The gifts are filled for the caller to grant.
    static int exchange(Player& player, game::m_ranks_exchange& reply, std::string& cause);
    static int takeMilestone(Player& player, const FormFields& form, game::m_ranks_gift& reply, std::string& cause);
    // One more challenge today, as a challenge prop gives.
    static void addChallenge(Player& player);

private:
    static int typeOf(const game::Rank& entry, int ownRank);
    static bool milestoneOpen(const Player& player, int milestone);
};

} // namespace standin

#endif
