#ifndef GAME_GAME_LAYER_REWARDKIND_H
#define GAME_GAME_LAYER_REWARDKIND_H

#include <vector>

#include "network/Gift.h"

// What a granted reward is, read from its gift type: the thousands give its kind, and the
// present 22001 stands alone. The reward panels pick their views, images and go-to screens by
// it, and show only the rewards they can: the rest they skip with one log line each.
class RewardKind
{
public:
    static constexpr int kSouls = 0;
    static constexpr int kSkills = 1;
    static constexpr int kWeapons = 2;
    static constexpr int kArmour = 3;
    static constexpr int kMounts = 4;
    static constexpr int kOrnaments = 5;
    static constexpr int kProps = 6;
    static constexpr int kFragments = 9;
    static constexpr int kCurrencies = 21;
    static constexpr int kSilverId = 21001;
    static constexpr int kGoldId = 21002;
    static constexpr int kPresentId = 22001;
    // The prop whose go-to leads to the heroes' second tab rather than the bag.
    static constexpr int kHeroTabProp = 6072;

    // The gift type divided by 1000.
    static int of(int giftType);
    static bool isSkillOrEquipment(int kind);
    // Hero souls, props and fragments: shown on an item card.
    static bool isCardKind(int kind);
    // Whether a panel has a view for the reward, its id is known and its count is not
    // negative; when not, logs one line naming the owner and the reward.
    static bool isShowable(const Gift& reward, const char* owner);
    // What an item card shows as the amount: the count of the player's last prop or hero
    // soul of the reward's type (the grant already in it), else the granted amount.
    static int shownAmount(const Gift& reward);
    // The showable rewards, in order.
    static std::vector<Gift> showable(const std::vector<Gift>& rewards, const char* owner);
};

#endif
