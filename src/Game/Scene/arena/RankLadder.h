#ifndef GAME_GAME_SCENE_RANKLADDER_H
#define GAME_GAME_SCENE_RANKLADDER_H

#include <cstddef>
#include <ctime>
#include <string>
#include <vector>

#include "cocoa/CCGeometry.h"

namespace game {
class Rank;
}

// The arithmetic of the arena screen: the order of the ladder, where each row stands in the
// drag panel, the challenges left, the milestone rewards and the countdown to the full hour.
class RankLadder
{
public:
    static constexpr float kRowHeight = 130.0f;
    // The gap after the tenth place, where the divider stands.
    static constexpr float kTopGap = 34.0f;
    static constexpr int kTopPlaces = 10;
    static constexpr float kOwnRowLift = 5.0f;
    static constexpr float kDividerDrop = 1317.0f;
    static constexpr float kListWidth = 618.0f;
    static constexpr int kScorePerExchange = 200;

    struct Reward
    {
        int milestone;
        int amount;
    };
    static const Reward kRewards[7];

    // Row types of a ladder row: no button, challenge (with a view in the tap menu), view,
    // challenge without a view.
    enum RowType
    {
        kNoRowType = 0,
        kPlain = 1,
        kChallenge = 2,
        kPlainChallenge = 3,
        kView = 4,
    };

    // Challenges a day for the VIP level: the level + 4 for 3 to 13, else 6.
    static int allowance(int vip);
    // The entries ascending by rank; equal ranks keep the order they came in. One sort of
    // pointers, not an insertion or a copy per entry: a ladder may list a hundred thousand
    // players, of whom only those the list can place are copied afterwards.
    template <typename Entries>
    static std::vector<const game::Rank*> order(const Entries& entries)
    {
        std::vector<const game::Rank*> ordered;
        ordered.reserve(static_cast<size_t>(entries.size()));
        for (const game::Rank& entry : entries)
        {
            ordered.push_back(&entry);
        }
        sortByRank(ordered);
        return ordered;
    }
    // The most listed players whose rows the ladder's list can place.
    static size_t mostUsers();
    // Entries ranked better than the own rank, of a ladder of entries or of pointers to them.
    template <typename Entries>
    static int placesAbove(const Entries& ladder, int ownRank)
    {
        int above = 0;
        for (const auto& entry : ladder)
        {
            above += rankOf(entry) < ownRank ? 1 : 0;
        }
        return above;
    }
    // The height of the ladder's inner container for that many listed players.
    static float ladderHeight(int users);
    static engine2d::CCPoint ownRowPosition(float height, int placesAbove, int ownRank);
    // The row of ladder index i (0 the best), leaving the own row's slot free.
    static engine2d::CCPoint rowPosition(float height, int index, int rank, int ownRank);
    // How far the inner container moves up to show the own row; 0 when it is in view.
    static float scrollToOwnRow(int placesAbove);
    // The row type of the server's entry type, kNoRowType for an unknown one.
    static RowType rowTypeOf(int entryType);
    // The height of the exchange list's inner container for that many milestones.
    static float exchangeHeight(int milestones, float listHeight);
    // The reward amount of a milestone, 0 when it is none.
    static int rewardOf(int milestone);
    // "00:MM:SS" left in the hour of the time.
    static std::string countdown(const std::tm& time);
    // The last second of the hour, on which the countdown clicks.
    static bool endsHour(const std::tm& time);

private:
    static void sortByRank(std::vector<const game::Rank*>& ladder);
    static int rankOf(const game::Rank& entry);
    static int rankOf(const game::Rank* entry);
};

#endif
